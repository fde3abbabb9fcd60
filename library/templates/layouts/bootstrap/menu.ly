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
		begincontainer row welcomerow
			begincontainer column col-md=12 welcomecol
				brick welcome
			endcontainer
		endcontainer
		begincontainer row menurow
			begincontainer column col-md=3 menucol
				brick vmenu
			endcontainer
			begincontainer column col-md=9 contentcol
				brick menu_content
			endcontainer
		endcontainer
	endcontainer
endblock
beginblock bottom
	begincontainer container pagefooter
		brick footer
	endcontainer
endblock
