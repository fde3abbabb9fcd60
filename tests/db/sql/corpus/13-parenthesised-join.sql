SELECT customers.name, orders.total FROM (customers INNER JOIN orders ON customers.id = orders.customer_id)
