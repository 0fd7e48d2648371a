-- Sales orders: the journal entry of an order's approval, kept on the order
-- so that its return or cancellation reverses that very entry; and the
-- indexes of the order's receivables and of the customer's credit figures.

ALTER TABLE PEDIDO ADD LANCAMENTO_CONTABIL INTEGER;

-- the receivables of an order, and the open receivables of a customer
CREATE INDEX IDX_RECEBER_PEDIDO ON RECEBER (EMPRESA, PEDIDO);
CREATE INDEX IDX_RECEBER_CLIENTE ON RECEBER (EMPRESA, CLIENTE);
-- the instalments of a receivable and the settlements of an instalment
CREATE INDEX IDX_RECEBER_PARCELA_RECEBER ON RECEBER_PARCELA (RECEBER);
CREATE INDEX IDX_RECEBER_BAIXA_FATURA ON RECEBER_BAIXA (FATURA);
-- the cheques of a customer
CREATE INDEX IDX_CHEQUE_CLIENTE ON CHEQUE (EMPRESA, CLIENTE);
