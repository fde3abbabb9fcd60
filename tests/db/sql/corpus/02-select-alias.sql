SELECT name AS customer_name, city town FROM customers
