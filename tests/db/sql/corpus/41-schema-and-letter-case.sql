SELECT Customers.Name, o.TOTAL FROM main.CUSTOMERS JOIN main.orders AS o ON o.customer_id = customers.ID
