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
			begincontainer column col-md=12 titlecol
				brick breadcrumb
			endcontainer
		endcontainer
		begincontainer row formrow
			begincontainer column col-md=12 formcol
				brick message
				brick export_options
			endcontainer
		endcontainer
		begincontainer bsgrid class="bs-grid button-bar" buttonbar
			brick right buttons
		endcontainer
	endcontainer
endblock
beginblock bottom
	begincontainer container pagefooter
		brick footer
	endcontainer
endblock
