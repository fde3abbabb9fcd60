SELECT * FROM orders JOIN order_details USING (order_id)
