@version=3
@template=bspage
beginblock center
	begincontainer container main
		begincontainer row titlerow
			begincontainer column col-md=12 titlecol
				brick printheader
			endcontainer
		endcontainer
		begincontainer row gridrow
			begincontainer column col-md=12 gridcol
				brick grid
			endcontainer
		endcontainer
	endcontainer
endblock
