-- Indexes of the invoicing of orders and of the book-row rebuilds: the
-- invoices of an order, the invoice of a fiscal number of a model, and the
-- invoices of a period, each within its company. Only indexes are added: an
-- older database keeps its rows as they are.

CREATE INDEX IDX_FAT_NFS_PEDIDO ON NF_SAIDA (EMPRESA, PEDIDO);
CREATE INDEX IDX_FAT_NFS_NF_MODELO ON NF_SAIDA (EMPRESA, NF, MODELO);
CREATE INDEX IDX_FAT_NFS_EMISSAO ON NF_SAIDA (EMPRESA, EMISSAO);
