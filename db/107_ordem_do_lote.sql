-- The production order whose output a batch item records: the order's
-- approval moved that stock, so the batch's approval, cancellation and
-- delete leave the item's product and components alone.
ALTER TABLE PRODUCAO_ITEM ADD ORDEM_PRODUCAO INTEGER;
