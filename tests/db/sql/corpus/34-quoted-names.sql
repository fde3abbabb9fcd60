SELECT "name" AS "Customer Name", city FROM "customers" ORDER BY "Customer Name" DESC
