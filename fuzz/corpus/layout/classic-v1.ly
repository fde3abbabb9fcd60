@template=page_tables
@hspacing=4
@vspacing=6
@align=center
@width=900
beginblock screenbound top
	begincontainer horizontal color=2 delimx=0 topbar
		brick logo
		brick right bottomsep search
	endcontainer
endblock
beginblock left width=200
	begincontainer vertical columns=2 leftmenu
		header color2 menuheader
		brick vmenu
		brick table=orders caption="Orders and invoices" details
	endcontainer
endblock
beginblock center
	begincontainer vertical delimy=2 main
		header grid_header
		brick color3 grid
		begincontainer horizontal color=3 pager
			brick pagination
			brick right recsperpage
		endcontainer
	endcontainer
endblock
