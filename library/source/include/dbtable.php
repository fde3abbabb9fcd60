<?php
// The database table ##@DBTABLE.name## of connection ##@DBCONNID##.
$dbTable = array("name" => "##@DBTABLE.name s##", "schema" => "##@DBTABLE.schema s##", "connection" => "##@DBCONNID s##", "quoted" => "##@DBTABLE.name ts##");
