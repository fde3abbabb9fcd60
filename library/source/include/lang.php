<?php
// Texts of ##@LANG##.
##langinfo##
$labels = array(
	"orders" => ##caption("orders")##,
	"customer" => ##label("orders","Customer Name")##,
	"tooltip" => ##tooltip("orders","Customer Name")##,
	"title" => ##pagetitlelabel("orders","list")##,
	"welcome" => ##custom("LBL_WELCOME")##,
	"hello" => ##message(HELLO)##,
	"price" => ##message(PRICE)##,
	"native" => "##native(@LANG,s)##",
);
