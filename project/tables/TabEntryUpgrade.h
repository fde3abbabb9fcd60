// The rewrite of tab entries saved before they became items: older projects
// kept each entry of a tab's field list as the plain text of its element.
#pragma once

#include <pugixml.hpp>

// Rewrites, below the project element, every entry of every tab list of
// every table and deleted table, in the main and the alternative tab sets:
// an entry held as text becomes an entry item named by that text, of the
// field kind. Entries that are items already are left alone, so a second run
// changes nothing. The project-wide register tabs keep their form. Returns
// the number of entries rewritten. Runs before any item is built over the
// document.
int UpgradeTabFieldEntries(pugi::xml_node projectElement);
