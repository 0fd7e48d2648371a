-- Tasks and agenda: the board reads the open (or approved) tasks of a
-- company and every task of one requester; the agenda numbers its entries
-- with a generator of its own, raised to the highest entry when the agenda
-- opens, so two workstations adding at once never take the same number.
CREATE INDEX IDX_TAREFA_SITUACAO ON TAREFA (EMPRESA, SITUACAO, NOME);
CREATE INDEX IDX_TAREFA_CODIGO ON TAREFA (EMPRESA, CODIGO);
CREATE GENERATOR GEN_AGENDA;
