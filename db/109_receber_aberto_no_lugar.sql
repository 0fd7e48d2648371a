-- The customers' open sums are changed in place: a row whose last open
-- instalment goes stays with 0 instalments and 0 open, and is taken again
-- by the next instalment of that due date. Deleting it and inserting it
-- again made another station's update of the same row find no row (it was
-- changing a row that had gone), which the engine answers as "no row
-- changed" instead of a conflict.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE RECEBER_ABERTO_SOMAR (A_EMPRESA INTEGER, A_CLIENTE INTEGER, A_VENCIMENTO DATE,
    A_PLANO INTEGER, A_ESPECIE INTEGER, A_SALDO NUMERIC(18,6), A_PARCELAS INTEGER)
AS
BEGIN
  IF (A_PARCELAS = 0 AND A_SALDO = 0) THEN
    EXIT;
  UPDATE RECEBER_ABERTO SET SALDO = SALDO + :A_SALDO, PARCELAS = PARCELAS + :A_PARCELAS
   WHERE EMPRESA = :A_EMPRESA AND CLIENTE = :A_CLIENTE AND VENCIMENTO = :A_VENCIMENTO
     AND PLANO = :A_PLANO AND ESPECIE = :A_ESPECIE;
  IF (ROW_COUNT = 0) THEN
  BEGIN
    INSERT INTO RECEBER_ABERTO (EMPRESA, CLIENTE, VENCIMENTO, PLANO, ESPECIE, SALDO, PARCELAS)
    VALUES (:A_EMPRESA, :A_CLIENTE, :A_VENCIMENTO, :A_PLANO, :A_ESPECIE, :A_SALDO, :A_PARCELAS);
    -- another transaction made the row and committed while this one waited
    WHEN GDSCODE unique_key_violation DO
      UPDATE RECEBER_ABERTO SET SALDO = SALDO + :A_SALDO, PARCELAS = PARCELAS + :A_PARCELAS
       WHERE EMPRESA = :A_EMPRESA AND CLIENTE = :A_CLIENTE AND VENCIMENTO = :A_VENCIMENTO
         AND PLANO = :A_PLANO AND ESPECIE = :A_ESPECIE;
  END
END^

SET TERM ; ^
