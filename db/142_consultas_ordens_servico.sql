-- The reads of a service order's neighbours: the task that refers to an
-- order (its intake receipt) and a company's orders of an object (the
-- lookup by identification walks the objects and finds their orders). The
-- receivables made for an order (its settlement list) are found by the
-- index of db/138.
CREATE INDEX IDX_TAREFA_DA_OS ON TAREFA (EMPRESA, OS);
CREATE INDEX IDX_OS_OBJETO_EMPRESA ON OS (OBJETO, EMPRESA);
