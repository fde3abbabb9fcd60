// Shared by the files that include it.
$generatedFor = "##@projectName s##";
$phpString = ##phpstring @projectName##;
