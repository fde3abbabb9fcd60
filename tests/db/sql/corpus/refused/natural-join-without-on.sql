SELECT * FROM orders NATURAL JOIN order_details
