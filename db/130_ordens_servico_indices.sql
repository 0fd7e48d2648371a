-- The reads of the service orders: a company's orders of a customer or in
-- a situation; the objects of a customer in identification order and the
-- objects by identification over every customer; the technicians by name
-- over every company; the rows a delete of a technician or of a service
-- group looks for.
CREATE INDEX IDX_OS_EMPRESA_CLIENTE ON OS (EMPRESA, CLIENTE);
CREATE INDEX IDX_OS_EMPRESA_SITUACAO ON OS (EMPRESA, SITUACAO);
CREATE INDEX IDX_OS_TECNICO ON OS (TECNICO);
CREATE INDEX IDX_OS_SERVICO_TECNICO ON OS_SERVICO (TECNICO);
CREATE INDEX IDX_OBJETO_CLIENTE_IDENT ON OBJETO (CLIENTE, IDENTIFICACAO);
CREATE INDEX IDX_OBJETO_IDENTIFICACAO ON OBJETO (IDENTIFICACAO);
CREATE INDEX IDX_TECNICO_NOME_GERAL ON TECNICO (NOME);
CREATE INDEX IDX_SERVICO_GRUPO ON SERVICO (GRUPO);
