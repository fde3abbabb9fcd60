SELECT name, price FROM products WHERE price BETWEEN 10 AND 20 AND category = 'tools'
