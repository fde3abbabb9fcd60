@version=3
@template=bspage
beginblock center
	begincontainer container main
		begincontainer row loginrow
			begincontainer column col-md=6 md-offset=3 logincol
				brick logo
				brick message
				brick loginform
				brick center buttons
			endcontainer
		endcontainer
	endcontainer
endblock
