@template=page_tables
@width=700
@align=center
beginblock center
	begincontainer vertical main
		header caption
		brick message
		brick fields
		brick center buttons
	endcontainer
endblock
