-- Indexes that only repeat another one: every row written into the table
-- paid for them at each commit (one more index page written to disk), and
-- every search they served runs as well on the index that holds them.
--
-- the cash book by chart account within the company: its columns lead
-- IDX_CAIXA_PLANO_DATA (EMPRESA, PLANO_CONTAS, DATA)
DROP INDEX IDX_USO_CAIXA_PLANO;
-- the cash book by movement account: its column leads IDX_CAIXA_CONTA_DATA
-- (CONTA_CORRENTE, DATA)
DROP INDEX IDX_USO_CAIXA_CONTA;
-- the instalments of a title: the same column as IDX_RECEBER_PARCELA_RECEBER
DROP INDEX IDX_RECEBER_PARCELA_TITULO;
-- a company's settlement by number: the number alone is the key
-- (PK_RECEBER_BAIXA, PK_PAGAR_BAIXA), so the key finds the one row
DROP INDEX IDX_RECEBER_BAIXA_EMPRESA;
DROP INDEX IDX_PAGAR_BAIXA_EMPRESA;
