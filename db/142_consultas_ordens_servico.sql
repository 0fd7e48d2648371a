-- The reads of a service order's neighbours: the task that refers to an
-- order (its intake receipt) and the receivables made for an order (the
-- settlement list of the order).
CREATE INDEX IDX_TAREFA_DA_OS ON TAREFA (EMPRESA, OS);
CREATE INDEX IDX_RECEBER_OS ON RECEBER (EMPRESA, OS);
