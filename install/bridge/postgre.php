<?php
// Runs the program's SQL against a PostgreSQL database that only this web
// server can reach, and answers between the output markers.
// The program fills in the key when it uploads this file; requests must be
// signed with it.
$bridgeKey = '';

// How old a signed request may be, in seconds, before it is refused.
const BRIDGE_MAX_AGE = 900;

function bridge_answer($text)
{
    header('Content-Type: text/plain; charset=utf-8');
    header('Cache-Control: no-store');
    echo 'start-script-output', $text, 'end-script-output';
    exit;
}

// An error of a query request: XML the program reads as a failed query.
function bridge_query_error($text)
{
    bridge_answer('<error>' . bridge_xml($text) . '</error>');
}

function bridge_xml($text)
{
    $text = htmlspecialchars($text, ENT_QUOTES | ENT_XML1 | ENT_SUBSTITUTE, 'UTF-8');
    // Line ends and control characters as references, so that XML reading
    // keeps them as they are.
    return preg_replace_callback('/[\x00-\x08\x0B-\x1F]/', function ($m) {
        return '&#' . ord($m[0]) . ';';
    }, $text);
}

// Every field a plain text, signed with the key, and recent.
function bridge_check_request($key)
{
    if ($key === '') {
        bridge_answer('This copy of the bridge script has no key: upload it again from the program.');
    }
    $fields = array();
    foreach ($_POST as $name => $value) {
        if (!is_string($value)) {
            bridge_answer('Malformed request.');
        }
        $fields[(string)$name] = $value;
    }
    $signature = isset($fields['sig']) ? $fields['sig'] : '';
    unset($fields['sig']);
    ksort($fields, SORT_STRING);
    $data = '';
    foreach ($fields as $name => $value) {
        $data .= $name . '=' . $value . "\n";
    }
    if (!hash_equals(hash_hmac('sha256', $data, $key), $signature)) {
        bridge_answer('The request is not signed with the key of this bridge script.');
    }
    $time = isset($fields['ts']) ? $fields['ts'] : '';
    if (!ctype_digit($time) || abs(time() - (int)$time) > BRIDGE_MAX_AGE) {
        bridge_answer('The request is too old or its time is wrong: check the clocks of both computers.');
    }
    return $fields;
}

// A text field: Base64 of UTF-8.
function bridge_text($fields, $name)
{
    if (!isset($fields[$name])) {
        return '';
    }
    $text = base64_decode($fields[$name], true);
    return $text === false ? '' : $text;
}

function bridge_number($fields, $name, $default)
{
    if (!isset($fields[$name]) || !preg_match('/^-?[0-9]+$/', $fields[$name])) {
        return $default;
    }
    return (int)$fields[$name];
}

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

$fields = bridge_check_request($bridgeKey);
$todo = isset($fields['todo']) ? $fields['todo'] : '';
$db = bridge_connect($fields);
if (is_string($db)) {
    if ($todo === 'query5') {
        bridge_query_error($db);
    }
    bridge_answer($db);
}
$sql = bridge_text($fields, 'query');
switch ($todo) {
    case 'testconnect5':
        bridge_answer('ok');
    case 'exec5':
        $result = @pg_query($db, $sql);
        if ($result === false) {
            bridge_answer(pg_last_error($db));
        }
        pg_free_result($result);
        bridge_answer('ok');
    case 'query5':
        bridge_query($db, $fields, $sql);
    default:
        bridge_answer('Unknown request.');
}
