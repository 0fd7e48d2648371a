-- The approval, return and invoicing of a service order: the receivable of
-- an order found by company and order; the sales order an order made (the
-- sales-order return and cancellation look for it); the invoices of an order.
CREATE INDEX IDX_RECEBER_EMPRESA_OS ON RECEBER (EMPRESA, OS);
CREATE INDEX IDX_OS_EMPRESA_PEDIDO ON OS (EMPRESA, PEDIDO);
CREATE INDEX IDX_NF_SAIDA_EMPRESA_OS ON NF_SAIDA (EMPRESA, OS);
