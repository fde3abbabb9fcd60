@version=3
@template=bspage
beginblock top
	begincontainer navbar class=navbar-default topnav
		brick logo
		brick hmenu
		begincontainer navbar_form navform
			brick languages
			brick login_info
		endcontainer
	endcontainer
endblock
beginblock center
	begincontainer container main
		begincontainer row toprow
			begincontainer column col-md=8 titlecol
				brick breadcrumb
			endcontainer
			begincontainer column col-md=4 align=right searchcol
				brick search
			endcontainer
		endcontainer
		begincontainer row gridrow
			begincontainer column col-md=12 gridcol
				brick message
				brick details_found
				brick grid
			endcontainer
		endcontainer
		begincontainer bsgrid class="bs-grid pager-bar" pager
			brick pagination
			brick right recsperpage
		endcontainer
	endcontainer
endblock
beginblock bottom
	begincontainer container pagefooter
		brick footer
	endcontainer
endblock
