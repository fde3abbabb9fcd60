@version=2
beginblock bare
	begincontainer bare page
		brick grid
	endcontainer
endblock
