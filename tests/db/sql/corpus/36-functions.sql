SELECT UPPER(name), COALESCE(city, 'none') AS town FROM customers
