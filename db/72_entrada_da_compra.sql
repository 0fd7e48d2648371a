-- An inbound invoice typed from a purchase order moves only what the
-- approved order did not: each line keeps the quantity it put into stock
-- (null on lines launched before: their whole quantity), so a return or a
-- removal of the invoice takes out exactly that.
ALTER TABLE NF_ENTRADA_ITEM ADD QTD_ESTOQUE NUMERIC(18,6);
