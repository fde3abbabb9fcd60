SELECT name, price FROM products ORDER BY 2 DESC, 1
