SELECT name FROM customers WHERE city IS NULL OR country NOT IN ('UK', 'FR')
