-- The reads of a service order's neighbours: the task that refers to an
-- order (its intake receipt), the receivables made for an order (the
-- settlement list of the order) and a company's orders of an object (the
-- lookup by identification walks the objects and finds their orders).
CREATE INDEX IDX_TAREFA_DA_OS ON TAREFA (EMPRESA, OS);
CREATE INDEX IDX_RECEBER_OS ON RECEBER (EMPRESA, OS);
CREATE INDEX IDX_OS_OBJETO_EMPRESA ON OS (OBJETO, EMPRESA);
