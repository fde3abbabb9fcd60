@version=2
@template=page
beginblock screenbound top
	begincontainer horizontal align=center topbar
		brick logo
		brick right login_info
	endcontainer
endblock
beginblock center width=80%
	begincontainer vertical main
		brick message
		begincontainer vertical color=2 formarea
			brick fields
			begincontainer horizontal color=3 buttonbar
				brick buttons
				brick right label="back to list" back_link
			endcontainer
		endcontainer
	endcontainer
endblock
