<?php
// Settings of the table ##TABLENAME##.
$table = array(
	"name" => "##TABLENAME s##",
	"short" => "##SHORTNAME s##",
	"quotedName" => "##TABLENAME ts##",
	"fieldCount" => ##FIELDCOUNT##,
	"caption" => ##caption(@TABLE.strDataSourceTable)##,
	"pageType" => "##@pageType##",
	"fields" => array(
##foreach @TABLE.arrFieldObj as @f##
		"##FIELDNAME(@f) s##" => array(
			"index" => ##@index##,
			"first" => ##@first##,
			"last" => ##@last##,
			"label" => ##label(@TABLE.strDataSourceTable,@f.strName)##,
			"identifier" => "##@f.strName f##",
			"quoted" => "##@f.strName ws##",
##if ISAUTO(@f)##
			"auto" => true,
##endif##
##if IsSortable(@f)##
			"sortable" => true,
##endif##
		),
##endfor##
	),
);
