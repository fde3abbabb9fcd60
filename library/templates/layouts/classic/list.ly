@template=page_tables
@width=900
@align=center
beginblock top
	begincontainer horizontal topbar
		brick logo
		brick right login_info
	endcontainer
endblock
beginblock center
	begincontainer vertical main
		header caption
		brick message
		brick grid
		begincontainer horizontal color=2 pager
			brick pagination
			brick right recsperpage
		endcontainer
	endcontainer
endblock
