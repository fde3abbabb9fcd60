@version=3
@middle-align=center
beginblock top
	begincontainer navbar class=navbar-fixed-top topnav
		brick logo
		begincontainer navbar_form navform
			brick search
			brick login_info
		endcontainer
	endcontainer
endblock
beginblock center
	begincontainer container main
		begincontainer row firstrow
			begincontainer column col-md=8 leftcol
				brick grid
			endcontainer
			begincontainer column col-md=4 md-offset=0 align=right rightcol
				header details_found
				brick message
			endcontainer
		endcontainer
		begincontainer bsgrid class="bs-grid wide" buttonbar
			brick right bottomsep buttons
		endcontainer
	endcontainer
endblock
