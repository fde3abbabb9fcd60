@version=2
@template=page
@vspacing=8
beginblock screenbound top
	begincontainer horizontal style=2 align=center width=80% topbar
		brick logo
		brick center languages
		brick right login_info
	endcontainer
endblock
beginblock left width=250
	begincontainer vertical rmargin=12 menu
		brick vmenu
	endcontainer
endblock
beginblock center
	begincontainer vertical screenbound grid
		brick color2 message="Nothing was found" grid
		begincontainer horizontal color=2 toolbar
			brick pagination
			begincontainer vertical color=3 tools
				brick search
				brick bottomsep table="order details" details_found
			endcontainer
		endcontainer
	endcontainer
	begincontainer grid grid
		brick scale=120 buttons
	endcontainer
endblock
beginblock bottom
	begincontainer horizontal footer
		brick footer
	endcontainer
endblock
