@version=2
@template=page
beginblock screenbound top
	begincontainer horizontal align=center topbar
		brick logo
		brick right login_info
	endcontainer
endblock
beginblock left width=220
	begincontainer vertical leftmenu
		brick vmenu
	endcontainer
endblock
beginblock center
	begincontainer vertical main
		brick message
		begincontainer horizontal color=2 toolbar
			brick search
			begincontainer vertical color=3 pager
				brick pagination
				brick recsperpage
			endcontainer
		endcontainer
		brick grid
		brick bottomsep buttons
	endcontainer
endblock
beginblock bottom
	begincontainer horizontal pagefooter
		brick footer
	endcontainer
endblock
