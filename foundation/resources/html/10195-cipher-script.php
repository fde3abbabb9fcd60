<?php
// Encrypts, decrypts or hashes one value the way the generated application
// does, with the application's own cipher classes. The value and the key
// arrive on standard input as a JSON object {"value": ..., "key": ...}, so
// they never stand in this script or on a command line.
##CodeBunch##
$input = json_decode(stream_get_contents(STDIN), true);
if (!is_array($input)) {
	fwrite(STDERR, "The value to encrypt did not arrive.\n");
	exit(1);
}
$value = (string)($input["value"] ?? "");
$key = (string)($input["key"] ?? "");
$cipher = null;
$result = $value;
##begin md5##
$result = md5($value);
##end md5##
##begin bcrypt##
$result = password_hash($value, PASSWORD_BCRYPT);
##end bcrypt##
##begin des##
include "##path##/source/include/ciphererdes.php";
$cipher = new BrenikCiphererDES($key);
##end des##
##begin aes128##
include "##path##/source/include/ciphereraes.php";
$cipher = new BrenikCiphererAES($key);
##end aes128##
##begin aes256##
include "##path##/source/include/ciphereraes.php";
$cipher = new BrenikCiphererAES($key, true);
##end aes256##
##begin encrypt##
$result = $cipher->Encrypt($value);
##end encrypt##
##begin decrypt##
$result = $cipher->Decrypt($value);
##end decrypt##
echo $result;
