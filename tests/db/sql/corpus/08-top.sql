SELECT TOP 5 name, price FROM products ORDER BY price DESC
