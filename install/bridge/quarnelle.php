<?php
// Runs the program's SQL against a MySQL or MariaDB database that only this
// web server can reach, and answers between the output markers.
// The program fills in the key when it uploads this file; requests must be
// signed with it.
$bridgeKey = '';

// How old a signed request may be, in seconds, before it is refused.
const BRIDGE_MAX_AGE = 900;

mysqli_report(MYSQLI_REPORT_OFF);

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
    $db = mysqli_init();
    $db->options(MYSQLI_OPT_CONNECT_TIMEOUT, 20);
    $database = bridge_text($fields, 'db');
    $ok = @$db->real_connect(bridge_text($fields, 'host'), bridge_text($fields, 'login'), bridge_text($fields, 'pwd'),
        null, bridge_number($fields, 'port', 3306));
    if (!$ok) {
        return mysqli_connect_error();
    }
    $db->set_charset('utf8mb4');
    if ($database !== '' && !$db->select_db($database)) {
        return $db->error;
    }
    return $db;
}

// The type name the program reads, and whether the column holds bytes.
function bridge_field_type($field)
{
    $binary = $field->charsetnr == 63;
    switch ($field->type) {
        case MYSQLI_TYPE_DECIMAL:
        case MYSQLI_TYPE_NEWDECIMAL:
            return array('decimal', false);
        case MYSQLI_TYPE_TINY:
            return array('tiny', false);
        case MYSQLI_TYPE_SHORT:
            return array('short', false);
        case MYSQLI_TYPE_LONG:
        case MYSQLI_TYPE_LONGLONG:
        case MYSQLI_TYPE_YEAR:
            return array('int', false);
        case MYSQLI_TYPE_INT24:
            return array('int24', false);
        case MYSQLI_TYPE_FLOAT:
            return array('float', false);
        case MYSQLI_TYPE_DOUBLE:
            return array('double', false);
        case MYSQLI_TYPE_TIMESTAMP:
            return array('timestamp', false);
        case MYSQLI_TYPE_DATETIME:
            return array('datetime', false);
        case MYSQLI_TYPE_DATE:
        case MYSQLI_TYPE_NEWDATE:
            return array('date', false);
        case MYSQLI_TYPE_TIME:
            return array('time', false);
        case MYSQLI_TYPE_STRING:
        case MYSQLI_TYPE_ENUM:
        case MYSQLI_TYPE_SET:
            return array('TCHAR', $binary);
        case MYSQLI_TYPE_VAR_STRING:
            return array('varchar', $binary);
        case MYSQLI_TYPE_TINY_BLOB:
        case MYSQLI_TYPE_MEDIUM_BLOB:
        case MYSQLI_TYPE_LONG_BLOB:
        case MYSQLI_TYPE_BLOB:
            return $binary ? array('blob', true) : array('text', false);
        default:
            return array((string)$field->type, $binary && $field->type == MYSQLI_TYPE_BIT);
    }
}

function bridge_query($db, $fields, $sql)
{
    $result = $db->query($sql, MYSQLI_STORE_RESULT);
    if ($result === false) {
        bridge_query_error($db->error);
    }
    $xml = '<output><fields>';
    $binary = array();
    if ($result !== true) {
        foreach ($result->fetch_fields() as $field) {
            list($type, $isBinary) = bridge_field_type($field);
            $binary[] = $isBinary;
            $xml .= '<field name="' . bridge_xml($field->name) . '" type="' . $type . '"'
                . ($isBinary ? ' binary="1"' : '') . '/>';
        }
    }
    $xml .= '</fields><data>';
    if ($result !== true) {
        $limit = bridge_number($fields, 'reccount', -1);
        $skip = max(0, bridge_number($fields, 'skip', 0));
        $asText = bridge_number($fields, 'blobsaschars', 0) != 0;
        if ($skip < $result->num_rows) {
            $result->data_seek($skip);
            $kept = 0;
            while (($limit < 0 || $kept < $limit) && ($row = $result->fetch_row())) {
                $xml .= '<r>';
                foreach ($row as $i => $value) {
                    if ($value === null) {
                        $xml .= '<c null="1"/>';
                    } elseif ($binary[$i] && !$asText) {
                        $xml .= '<c>0x' . strtoupper(bin2hex($value)) . '</c>';
                    } else {
                        $xml .= '<c>' . bridge_xml($value) . '</c>';
                    }
                }
                $xml .= '</r>';
                ++$kept;
            }
        }
        $result->free();
    }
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
        $result = $db->query($sql);
        if ($result === false) {
            bridge_answer($db->error);
        }
        if ($result !== true) {
            $result->free();
        }
        bridge_answer('ok');
    case 'query5':
        bridge_query($db, $fields, $sql);
    default:
        bridge_answer('Unknown request.');
}
