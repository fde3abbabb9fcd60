@version=3
@template=bspage
beginblock center
	begincontainer bsgrid class="bs-grid details" detailscol
		brick details_found
		brick grid
	endcontainer
endblock
