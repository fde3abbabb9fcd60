SELECT name, price * 1.2 AS gross FROM products ORDER BY gross DESC
