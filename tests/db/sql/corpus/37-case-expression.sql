SELECT name, CASE WHEN price > 20 THEN 'dear' ELSE 'cheap' END AS band FROM products
