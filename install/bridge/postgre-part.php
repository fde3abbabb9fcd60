<?php
// The PostgreSQL part of the bridge script "postgre.php" (pgsql).

function bridge_connect($fields)
{
    $text = bridge_text($fields, 'connstr');
    $db = @pg_connect($text, PGSQL_CONNECT_FORCE_NEW);
    if ($db === false) {
        $error = error_get_last();
        return $error ? $error['message'] : 'Unable to connect to the database.';
    }
    pg_set_client_encoding($db, 'UTF8');
    return $db;
}

// The type name the program reads: the server's, where the program knows it by another.
function bridge_field_type($name)
{
    $names = array('bool' => 'boolean', 'bpchar' => 'tchar');
    return isset($names[$name]) ? $names[$name] : $name;
}

function bridge_query($db, $fields, $sql)
{
    $result = @pg_query($db, $sql);
    if ($result === false) {
        bridge_query_error(pg_last_error($db));
    }
    $columns = pg_num_fields($result);
    $xml = '<output><fields>';
    $binary = array();
    for ($i = 0; $i < $columns; ++$i) {
        $type = bridge_field_type(pg_field_type($result, $i));
        $binary[] = $type === 'bytea';
        $xml .= '<field name="' . bridge_xml(pg_field_name($result, $i)) . '" type="' . bridge_xml($type) . '"'
            . ($type === 'bytea' ? ' binary="1"' : '') . '/>';
    }
    $xml .= '</fields><data>';
    $limit = bridge_number($fields, 'reccount', -1);
    $skip = max(0, bridge_number($fields, 'skip', 0));
    $asText = bridge_number($fields, 'blobsaschars', 0) != 0;
    $rows = pg_num_rows($result);
    for ($r = $skip; $r < $rows && ($limit < 0 || $r - $skip < $limit); ++$r) {
        $row = pg_fetch_row($result, $r);
        $xml .= '<r>';
        foreach ($row as $i => $value) {
            if ($value === null) {
                $xml .= '<c null="1"/>';
            } elseif ($binary[$i]) {
                $bytes = pg_unescape_bytea($value);
                $xml .= $asText ? '<c>' . bridge_xml($bytes) . '</c>' : '<c>0x' . strtoupper(bin2hex($bytes)) . '</c>';
            } else {
                $xml .= '<c>' . bridge_xml($value) . '</c>';
            }
        }
        $xml .= '</r>';
    }
    pg_free_result($result);
    bridge_answer($xml . '</data></output>');
}

function bridge_exec($db, $sql)
{
    $result = @pg_query($db, $sql);
    if ($result === false) {
        return pg_last_error($db);
    }
    pg_free_result($result);
    return null;
}

bridge_main($bridgeKey);
