-- The supplier's USUARIO_HORA was a DATE column, so the time of day a save
-- stamped was lost: it becomes a TIME column, in the same place. A row saved
-- before keeps the date it was saved in USUARIO_DATA (taken from the old
-- column where USUARIO_DATA is empty); the time of that save was never kept
-- and stays empty.
ALTER TABLE FORNECEDOR ADD USUARIO_HORA_NOVA TIME;

UPDATE FORNECEDOR SET USUARIO_DATA = USUARIO_HORA
 WHERE USUARIO_DATA IS NULL AND USUARIO_HORA IS NOT NULL;

ALTER TABLE FORNECEDOR DROP USUARIO_HORA;

ALTER TABLE FORNECEDOR ALTER COLUMN USUARIO_HORA_NOVA TO USUARIO_HORA;

ALTER TABLE FORNECEDOR ALTER COLUMN USUARIO_HORA POSITION 47;
