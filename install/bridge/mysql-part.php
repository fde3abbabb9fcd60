<?php
// The MySQL/MariaDB part of the bridge script "quarnelle.php" (mysqli).

function bridge_connect($fields)
{
    mysqli_report(MYSQLI_REPORT_OFF);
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
        case MYSQLI_TYPE_ENUM:
        case MYSQLI_TYPE_SET:
            return array('TCHAR', false);
        case MYSQLI_TYPE_STRING:
            return $binary ? array('blob', true) : array('TCHAR', false);
        case MYSQLI_TYPE_VAR_STRING:
            return $binary ? array('blob', true) : array('varchar', false);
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

function bridge_exec($db, $sql)
{
    $result = $db->query($sql);
    if ($result === false) {
        return $db->error;
    }
    if ($result !== true) {
        $result->free();
    }
    return null;
}

bridge_main($bridgeKey);
