-- The default chart of accounts of the first versions was written with
-- LANCTO "S" for a group account and "A" for an account that takes entries,
-- while the program reads "S" as an account that takes entries and "N" as a
-- group account. The accounts of that chart (found by account and
-- description) of a company that still holds an "A" among them are brought
-- to the program's meaning: "S" becomes "N" and "A" becomes "S". A chart
-- loaded in the program's meaning holds no "A" and is left as it is, and so
-- is every account a user created. The accounts of that chart are marked
-- first in small letters ("a", "s"), which no account holds otherwise.
UPDATE PLANO_CONTAS P SET P.LANCTO = CASE P.LANCTO WHEN 'A' THEN 'a' ELSE 's' END
WHERE P.LANCTO IN ('A', 'S') AND TRIM(P.CONTA) || '|' || TRIM(P.DESCRICAO) IN (
    '1|RECEITAS', '1.1|TITULOS A RECEBER', '1.2|OUTRAS RECEITAS',
    '1.3|JUROS RECEBIDOS DE CLIENTES', '1.4|DESCONTOS OBTIDOS DE FORNECEDORES', '2|DESPESAS',
    '2.1|DESPESAS ADMISTRATIVAS', '2.1.1|FGTS', '2.1.2|SALARIOS', '2.1.3|VIAGENS E ESTADIAS',
    '2.1.4|CONDUCAO E TRANSPORTES', '2.1.5|HONORARIOS', '2.2|DESPESAS GERAIS',
    '2.2.1|AGUA E ESGOTO', '2.2.2|ALUGUEIS', '2.2.3|COMBUSTIVEIS', '2.2.4|CORREIOS',
    '2.2.5|ENERGIA', '2.2.6|FRETES', '2.2.7|TELEFONES', '2.2.8|MATERIAL DE EXPEDIENTE',
    '2.3|DESPESAS FINANCEIRAS', '2.3.1|EMPRESTIMOS', '2.3.2|TITULOS A PAGAR',
    '2.3.3|TAXAS BANCARIAS', '2.3.4|JUROS PAGOS A FORNECEDORES', '2.3.5|COMISSOES',
    '2.3.6|DESCONTO CONCEDIDOS A CLIENTES');

UPDATE PLANO_CONTAS P SET P.LANCTO = 'N'
WHERE P.LANCTO = 's' AND EXISTS (SELECT 1 FROM PLANO_CONTAS O WHERE O.EMPRESA = P.EMPRESA AND O.LANCTO = 'a');
UPDATE PLANO_CONTAS SET LANCTO = 'S' WHERE LANCTO IN ('a', 's');

-- The company's state is the state of its city. EMPRESA.UF keeps a copy for
-- the readers of the company row: it is set from the city on every save of
-- the company and follows a change of the city's state.
UPDATE EMPRESA E SET E.UF = (SELECT C.UF FROM CIDADE C WHERE C.CIDADE = E.CIDADE)
WHERE EXISTS (SELECT 1 FROM CIDADE C WHERE C.CIDADE = E.CIDADE);

SET TERM ^ ;
CREATE OR ALTER TRIGGER EMPRESA_UF_DA_CIDADE FOR EMPRESA ACTIVE BEFORE INSERT OR UPDATE POSITION 0 AS
DECLARE VARIABLE UF_CIDADE VARCHAR(2);
BEGIN
    UF_CIDADE = NULL;
    SELECT UF FROM CIDADE WHERE CIDADE = NEW.CIDADE INTO :UF_CIDADE;
    IF (UF_CIDADE IS NOT NULL) THEN
        NEW.UF = UF_CIDADE;
END^

CREATE OR ALTER TRIGGER CIDADE_UF_DAS_EMPRESAS FOR CIDADE ACTIVE AFTER UPDATE POSITION 0 AS
BEGIN
    IF (NEW.UF IS DISTINCT FROM OLD.UF OR NEW.CIDADE IS DISTINCT FROM OLD.CIDADE) THEN
        UPDATE EMPRESA SET UF = NEW.UF WHERE CIDADE = NEW.CIDADE;
END^
SET TERM ; ^
