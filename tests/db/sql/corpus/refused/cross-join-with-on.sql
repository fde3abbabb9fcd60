SELECT * FROM customers CROSS JOIN orders ON customers.id = orders.customer_id
