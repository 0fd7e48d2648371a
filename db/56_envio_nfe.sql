-- The NF-e being sent: which send took the invoice (its workstation and a
-- mark of its own) and when. The send takes the invoice under its row lock
-- and gives it back when it has stored the answer, so a second workstation
-- is told the invoice is being sent instead of sending it again; a mark
-- older than the send's time limit counts as given back. NFE_MOTIVO keeps
-- the authority's message of the stored status (a rejection's reason).
ALTER TABLE NF_SAIDA ADD NFE_ENVIO VARCHAR(80);
ALTER TABLE NF_SAIDA ADD NFE_ENVIO_INICIO TIMESTAMP;
ALTER TABLE NF_SAIDA ADD NFE_MOTIVO VARCHAR(255);
