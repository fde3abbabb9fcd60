<?php
// The bridge between the Quarnelle program and a database that only this web
// server can reach: it runs the program's SQL and answers between the output
// markers. The program uploads it joined with the part for one engine, and
// fills in the key that every request must be signed with.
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

// Answers the request with the engine's bridge_connect, bridge_exec (the
// error text, or null) and bridge_query.
function bridge_main($key)
{
    $fields = bridge_check_request($key);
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
            $error = bridge_exec($db, $sql);
            bridge_answer($error === null ? 'ok' : $error);
        case 'query5':
            bridge_query($db, $fields, $sql);
        default:
            bridge_answer('Unknown request.');
    }
}
