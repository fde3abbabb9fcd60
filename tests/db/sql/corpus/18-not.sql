SELECT name FROM customers WHERE NOT city = 'Leeds'
