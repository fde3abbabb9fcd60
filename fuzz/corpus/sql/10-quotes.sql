/* a comment */ SELECT "name", [city] FROM "customers" -- trailing
