@version=3
@template=bspage
beginblock center
	begincontainer bsgrid class="bs-grid master" mastercol
		brick mastergrid
	endcontainer
endblock
