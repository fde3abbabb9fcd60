<?php
// Handler of the button "##@EVENT.strName##".
function buttonHandler_##goodname(@EVENT.strName)##($params)
{
	##@EVENT.strCode##
}
