// The main menu as the program shows it, one line per leaf in menu order
// (the quick menu before "F&echar"), typed from the menu's description apart
// from the program's own tables:
//   name|group|caption|form class|what the click does
// and the commands of the main form (name|form class|what it does) and the
// module switches (column|entries hidden when it reads "N").
#pragma once

inline const char *const kFolhasEsperadas = R"(
N1CadastroEmpresa|MNUArquivos|&1 - Cadastro - Empresa|TCADEMPRESA|abrir
N2CadastroResponsvelLegal1|MNUArquivos|&2 - Cadastro - Responsável Legal|TCADResponsavel|abrir
N3CadastroContador1|MNUArquivos|&3 - Cadastro - Contador|TCADCONTADOR|abrir
MNUConfiguracoes|MNUArquivos|&4 - Configurações|TCADParametro|abrir
MNUClientes|MNUArquivos|&A - Cadastro - Cliente|TfrmCadClienteJuridica_Simples|item
MNUFornecedor|MNUArquivos|&B - Cadastro - Fornecedor|TCADFORNECEDOR|item
MNUProdutos|MNUArquivos|&C - Cadastro - Produto|TfrmCadProduto_Simples|item
MNUPlanosdePagamento|MNUArquivos|&D - Cadastro - Planos Pagamento|TCADFORMAPGTO|item
MNUVendedores|MNUArquivos|&E - Cadastro - Vendedor|TCADVendedor|item
MNUTransportadoras|MNUArquivos|&F - Cadastro - Transportador|TCADTRANSPORTADOR|item
MNUContasCorrente|MNUArquivos|&G - Cadastro - Contas Movimento|TCADCONTACORRENTE|supervisor
MNUPlanodeContas|MNUArquivos|&H - Cadastro - Plano Contas|TCADPlanoContas|item
MNUCidades|MNUArquivos|&I - Cadastro - Cidade|TCADCidade|item
MNUMensagensFiscais|MNUArquivos|&J - Cadastro - Mensagem Fiscal|TCADMENSAGENS|abrir
MNUEspecie|MNUArquivos|&K - Cadastro - Espécie Financeiro|TCADESPECIE|abrir
MNUComprador|MNUArquivos|&L - Cadastro - Comprador|TCADCOMPRADOR|item
MNUCadastroBancos|MNUArquivos|&M - Cadastro - Banco|TCADBANCO|abrir
MNUCadastroRotas|MNUArquivos|&N - Cadastro - Rota|TfrmRota|item
MNUCadastroRegiao|MNUArquivos|&O - Cadastro - Região|TfrmREGIAO|abrir
MNUCadastroZona|MNUArquivos|&P - Cadastro - Zona|TCADZona|abrir
MNUCadastroCentroCusto|MNUArquivos|&Q - Cadastro - Centro de Custo|TCADCENTRO_CUSTO|abrir
MNUFabricas|MNUArquivos|&R - Cadastro - Fábrica|TCADFabrica|abrir
MNUPlacas|MNUArquivos|&S - Cadastro - Placa|TCADPlaca|abrir
MNUCadastroModelo|MNUArquivos|&T - Cadastro - Modelo Documento Fiscal|TCADMODELO|abrir
MNUCertificado|MNUArquivos|&U - Cadastro - Certificado Digital|TfrmCertificado|abrir
MNUParametrosNaturezaVendas|MNUArquivos|&V - Cadastro - Natureza de Venda|TfrmNaturezaVenda|abrir
MNUParametrosNaturezaCompras|MNUArquivos|&W - Cadastro - Natureza de Compra|TfrmNaturezaCompra|abrir
MNUECF|MNUArquivos|&X - Cadastro - ECF (Impressora Fiscal)|TCADECF|abrir
MNUCadastroSeries|MNUArquivos|&Y - Cadastro - Série Documento Fiscal|TCADSERIE|abrir
MNUPedidos|MNULancamentos|&A - Lançamento - Faturamento|TLCT_VENDA|item
MNULancamentoRomaneios|MNULancamentos|&B - Lançamento - Romaneio|TLCT_ROMANEIO|item
MNULancamentoCheque|MNUChequePreDatados|&A - Lançamento - Cheque|TLCT_CHEQUE|item
MNUBaixaCheques|MNUChequePreDatados|&B - Baixa - Lote Cheques|TLOTE_CHEQUE|item
MUDevolucaoCheques|MNUChequePreDatados|&C - Devolução - Cheques|TCADDEVOLUCAO|abrir
MNUCobrancaChequeDevolvido|MNUChequePreDatados|&D - Cobrança - Cheque Devolvido|TfrmCobranca_Cheque|abrir
MNUCaixaDiario|MNULancamentos|&D - Lançamento - Contas Movimento|TLCT_CAIXA|item
MNUReceberLancamentodeTitulos|MNUContasReceber|&A - Lançamento de Titulos a Receber|TLCT_RECEBER|item
MNUBaixaTitulosReceber|MNUContasReceber|&B - Baixa de Titulos a Receber|TBAIXA_RECEBER|item
MNUProtestoTitulosReceber|MNUContasReceber|&C - Protesto de Titulos|TPROTESTO_RECEBER|abrir
MNUBorderodeCobranca|MNUContasReceber|&D - Bordero de Cobrança|TLCT_BORDERO|item
MNUCobrancaFatura|MNUContasReceber|&E - Cobrança - Fatura|TfrmCobranca_Receber|abrir
MNUCartadeAnuencia|MNUContasReceber|&F - Carta de Anuência|TfrmCartaAnuencia|abrir
MNUEstornoRecebimento|MNUContasReceber|&G - Estorno Recebimento|TfrmEstornoRecebimento|abrir
MNUMalaDireta|MNUContasReceber|&H - Mala Direta - Etiquetas e Boletos|TETIQUETA_CLIENTE|item
MNUAtualizacaoCredito|MNUContasReceber|&I - Atualização de Crédito|TfrmAtualizaCredito|abrir
MNUPagarLancamentodeTitulos|MNUContasPagar|&A - Lançamento de Titulos  a Pagar|TLCT_PAGAR|item
MNUBaixaTitulosPagar|MNUContasPagar|&B - Baixa de Titulos a Pagar|TBAIXA_PAGAR|item
MNUProtestoTitulosPagar|MNUContasPagar|&C - Protesto de Titulos|TPROTESTO_PAGAR|abrir
MNUEstornoPagamento|MNUContasPagar|&D - Estorno Pagamento|TfrmEstornoPagamento|abrir
MNUOrdemCompra|MNULancamentos|&G - Lançamento - Compras|TLCT_COMPRA|item
MNUNotaFiscalEntrada|MNULancamentos|&H - Lançamento - NF - &Entrada|TLCT_NFENTRADA|item
MNUNotaFiscalSaida|MNULancamentos|&I - Lançamento - NF - Saida|TLCT_NFSAIDA|item
MNULancamentoCartadeCorrecao|MNULancamentos|&J - Lançamento - Carta de Correção|TCARTACORRECAO|abrir
MNULanamentoOrdemServico|MNULancamentos|&K - Lançamento - Ordem Serviço|TLCT_SERVICO|item
MNULanamentoContabilidade|MNULancamentos|&L - Lançamento - Contabilidade|TfrmContabilidade|item
MNULancamentoOrdemProducaoGrafica|MNULancamentos|&M - Lançamento - Ordem Produção (Gráfica)|TfrmOrdemProducao|item
MNULancamentoFormulacaoComposicao|MNULancamentos|&N - Lançamento - Formulação / Composição|TLCT_COMPOSTO|item
MNUTarefa|MNULancamentos|&O - Lançamento -  Atendimento / Tarefa|TfrmTarefa|item
MNULancamentoAjustesFiscal|MNULancamentos|&P - Lançamento - Ajustes Fiscal|TLCT_IMPOSTO|item
MNUFichaFinanceira|MNULancamentos|&Q - Ficha Controle Financeiro|TLCT_FICHA|item
MNUCTe|MNULancamentos|&R - CTe Conhecimento Frete|TfrmCTe|item
MNUContatos|MNULancamentos|&S-  Gerenciamento Contatos|TfrmCadContato|item
MNUDescontosEspecial|MNULancamentos|&T - Lançamento - Desconto Especial (Pedido)|TfrmDescontoProduto|abrir
MNULancamentoECF|MNULancamentos|&U - Lançamento - Cupom Fiscal (ECF)|TLCT_CUPOM|abrir
MNUPCProducao|MNULancamentos|&V - PCP - Produção|TLCT_PRODUCAO|item
MNULoteProducao|MNULancamentos|&W - PCP - Lote de Produção|TLOTE_PRODUCAO|abrir
MNULanamentoCotaoPreco|MNULancamentos|X - Lançamento- Cotação Preço|TfrmCotacao|item
MNUImportacaoSintegra|MNULancamentos|&Y - Importação - Redução Z (ECF)|TfrmImportar_bematech|abrir
MNUMDFe|MNULancamentos|&Z - MDFe - Manifesto Eletrônico|TfrmMDFe|item
MNUExtratoCliente|MNUConsultaFinanceiro|&A - Extrato Cliente|TEXTRATO_CLIENTE|item
MNUExtratoFornecedor|MNUConsultaFinanceiro|&B - Extrato Fornecedor|TEXTRATO_FORNECEDOR|item
MNUChequesPendente|MNUConsultaFinanceiro|&C - Cheques Pendente|TfrmConsulta_Cheque_Conciliar|abrir
MNUPedidoBloqueado|MNUConsultaFaturamento|&A - Pedido Bloqueado|TCONSULTA_PEDIDO_BLOQUEADO|abrir
MNURomaneioPendente|MNUConsultaFaturamento|&B - Romaneio Pendente|TfrmRomaneioPendente|abrir
MNURotavidadeProduto|MNUConsultaFaturamento|&C - Rotavidade Produto|TfrmConsultaGiroProduto|abrir
DPedidoCondicional|MNUConsultaFaturamento|&D - Pedido Condicional|TfrmConsulta_Condicional|abrir
MNUConsultaProposta|MNUConsultaFaturamento|&E - Propostas|TfrmConsulta_Proposta|abrir
MNUConsultaProduto|MNUConsultaFaturamento|&F - Produtos - Referência|TCONSULTA_REFERENCIA|abrir
MNUPedidoPeriodo|MNUConsultaFaturamento|&G - Pedido Periodo|TCONSULTA_PEDIDO|abrir
MNUPedidoCliente|MNUConsultaFaturamento|&H - Pedido Cliente|TCONSULTA_VENDA|abrir
MNUConsultaProdutoCliente|MNUConsultaFaturamento|&I - Consulta Produto Cliente|TCONSULTA_VENDA_CLIENTE|abrir
MNUPedidoSituacao|MNUConsultaFaturamento|&J - Pedido - Situação|TfrmConsulta_Pedido_Situacao|abrir
MNULancamentoProntoEntrega|MNUConsultaFaturamento|&K - Pronta Entrega|TfrmProntoEntrega|abrir
MNUPedidosaFaturar|MNUConsultaFaturamento|&L - Pedidos a Faturar|TfrmPedidoFaturar|abrir
MNUOrdemServioPendente|MNUServicos|&A - Ordem Serviço Pendente|TfrmOS_Pendente|abrir
MNUOrdermServicoCliente|MNUServicos|&B - Ordem Serviço Cliente|TfrmConsulta_OS_Cliente|abrir
MNUServios|MNUServicos|&C - Ordem Serviço - Razão Social|TCONSULTA_OS|abrir
MNUObjetos|MNUServicos|&D - Cadastro - Objetos|TCADOBJETO|abrir
MNUConsultaOrdemCompra|Compras1|&A - Compra  Fornecedor|TCONSULTA_COMPRA|abrir
MNUCompraPedente|Compras1|&B - Compra Pedente|TfrmConsulta_Compra|abrir
MNUConsultaChequeClientes|MNUConsultaCheques|&A - Consulta Cheque - Cliente|TCONSULTA_CHEQUE|abrir
BConsultaChequeValor1|MNUConsultaCheques|&B - Consulta Cheque - Valor|TCONSULTA_CHEQUE_VALOR|abrir
MNUConsultaChequeDevolvidos|MNUConsultaCheques|&C - Consulta Cheque - Devolvidos|TfrmConsulta_Cheque_Devolvido|abrir
MNUConsultaRazao|MNUContabilidade|&A - Consulta Razão|TCONSULTA_RAZAO|abrir
MNUNFePendente|MNUEscritaFiscal|&A - NFe Pendente|TfrmNFePendente|abrir
AConsultaTarefas1|MNUConsultaTarefas|A - Consulta Tarefas|TfrmConsultaTarefa|abrir
MNUProduoGrafica|MNUProducaoGrafica|&A - Produção Gráfica|TfrmConsulta_OrdemProducao|abrir
MUMovimentacao|MUConsultaUsuario|&A - Movimentação|TfrmConsulta_usuario|abrir
MUPedidoVendedor|Android1|&A - Pedido Vendedor|TfrmConsultaAndroid|abrir
MNUGraficoVendas|Grafico|&A - Gráfico - Vendas|TfrmGrafico_Vendas|abrir
MNUGraficoVendedor|Grafico|&B - Gráfico - Vendedor|TfrmGrafico_Vendedor|abrir
MNUGraficoProduto|Grafico|&C - Gráfico - Produto|TfrmGrafico_Produto|abrir
MNUGraficoMarca|Grafico|&D - Gráfico - Marca|TfrmGrafico_Marca|abrir
MNUGraficoEquipeVendedores|Grafico|&E - Gráfico - Equipe de Vendas|TfrmGrafico_Equipe|abrir
MNURelatoriodeFaturamentoMarca|MNURelatorioSistemaFaturamento|&A - Relatorio - Faturamento - Marca Geral (Sintético)|TRELVENDA_MEDICAMENTO_GERAL|abrir
MNURelatorioFaturmentoMarca|MNURelatorioSistemaFaturamento|&B - Relatorio - Faturamento - Marca|TRELVENDA_MEDICAMENTO_MARCA|abrir
MNURelatorioFaturamentoVendedor|MNURelatorioSistemaFaturamento|&C - Relatorio - Faturamento - Vendedor|TRELVENDA_MEDICAMENTO_VENDEDOR|abrir
MNURelatorioFaturamentoProdutoSintetico|MNURelatorioSistemaFaturamento|&D - Relatorio - Faturamento - Produto (Sintetico)|TRELVENDA_MEDICAMENTO_PRODUTO|abrir
MNURelatorioFaturamentoClienteMarcaSitentico|MNURelatorioSistemaFaturamento|&E - Relatorio - Faturamento - Cliente + Marca (Sintético)|TRELVENDA_MEDICAMENTO_CLIENTE_MARCA|abrir
MNURelatorioFaturamentoVendedorMarcaProduto|MNURelatorioSistemaFaturamento|&F - Relatorio - Faturamento - Vendedor + Marca (Produto)|TRELVENDA_VENDEDOR_MARCA|abrir
MNURelatorioFaturamentoVendedorProduto|MNURelatorioSistemaFaturamento|&G - Relatorio - Faturamento - Vendedor + Produto|TRELVENDA_MEDICAMENTO_PRODUTO_CLIENTE|abrir
MNURelatorioFaturamentoVendedorGrupo|MNURelatorioSistemaFaturamento|&H - Relatorio - Faturamento - Vendedor + Grupo|TRELVENDA_VENDEDOR_GRUPO_ANALITICO|abrir
MNURelatorioFaturamentoVendedorEspecie|MNURelatorioSistemaFaturamento|&I - Relatorio - Faturamento - Vendedor + Especie|TRELVENDA_VENDEDOR_ESPECIE|abrir
MNURelatorioFaturamentoVendedorFormaPGTO|MNURelatorioSistemaFaturamento|&J - Relatorio - Faturamento - Vendedor + Forma PGTO|TRELCOMISSAOFORMAPGTO|abrir
MNURelatorioFaturamentoDiarioPlanosPagamento|MNURelatorioSistemaFaturamento|&K - Relatorio - Faturamento Diario (Planos Pagamento)|TRELVENDA_DIARIA_PLANOPGTO|abrir
MNURelatorioFaturamentoVendedorPromocao|MNURelatorioSistemaFaturamento|&L - Relatorio - Faturamento - Vendedor (Promoção)|TRELVENDA_VENDEDOR_PROMOCAO|abrir
MNUEstatisticaCidade|MNURelatorioEstatisticas|&A - Estatistica - Cidade|TRELESTATISTICA_CIDADE|abrir
MNUEstatisticaMarcaxCliente|MNURelatorioEstatisticas|&B - Estatistica - Marca x Cliente|TRELESTATISTICA_CLIENTE_MARCA|abrir
MNUEstatisticaEspecieFaturamento|MNURelatorioEstatisticas|&C - Estatistica - Especie Faturamento|TRELESTATISTICA_ESPECIE|abrir
DEstatisticaCliente1|MNURelatorioEstatisticas|&D - Estatistica - Cliente|TRELESTATISTICA_CLIENTE|abrir
EEstatisticaClienteMarcaXGrupos1|MNURelatorioEstatisticas|&E - Estatistica - Cliente (Marca X Grupos)|TRELVENDA_CLIENTE_MARCA|abrir
SRelatrioFaturamentoVendedorCidade1|MNURelatorioEstatisticas|&F - Estatistica - Cidade + Marca|TRELESTATISTICA_MARCA_CIDADE|abrir
G1|MNURelatorioEstatisticas|&G - Estatistica -  Marca X Cidade|TRELESTATISTICA_CIDADE_MARCA|abrir
MNUEstatisticaMarcaProdutoCidade|MNURelatorioEstatisticas|&H - Estatistica - Marca  X Produto X Cidade|TRELESTATISTICAMARCAII|abrir
MNURelatorioPedidosFaturar|MNURelatorioSistemaFaturamento|&N - Relatório - Pedidos Faturar (Produto X Cidade)|TRelProdutosFaturarCidade|abrir
MNURelatorioFaturamentoProtocoloDiario|MNURelatorioSistemaFaturamento|&O - Relatório - Faturamento Protocolo Diário|TRelFaturamentoDiario|abrir
MNURelatorioTeleVendasPeriodo|MNURelatorioTeleVendas|&A - Relatorio - Tele Vendas - Periodo|TRELPEDIDO_TELEVENDAS|abrir
MNURelatrioFaturamentoGrupos|MNURelatorioSistemaFaturamento|&Q - Relatório - Faturamento - Grupos|TRelFaturamentoGrupo|abrir
RClientesPositivadorVendedor1|MNURelatorioSistemaFaturamento|&R - Clientes - Positivado - Vendedor|TRELCLIENTE_POSITIVADO|abrir
MNURelatorioFaturamentoVendedorCidade|MNURelatorioSistemaFaturamento|&S - Relatório - Faturamento Vendedor + Cidade|TRELVENDA_VENDEDOR_CIDADE|abrir
mnuProdutoVendidoCIDADE|MNUDeposito|&A - Produto Vendido (CIDADE)|TRELROMANEIORESUMO|abrir
MNUProdutoVendidoVendedor|MNUDeposito|&B - Produto Vendido (Vendedor)|TRELROMANEIOVENDEDOR|abrir
MNURelatrioFaturamentoGrupo|MNURelatorioSistemaFaturamento|&U - Relatório - Faturamento Grupo|TRELVENDA_PRODUTO_GRUPO|abrir
MNUProjecaoGrupoProdutos|MNUProjecaoVenda|&A - Projeção Grupo Produtos|TRELPROJECAO_CLIENTE|abrir
MNUFaturamentoFabrica|MNURelatorioSistemaFaturamento|&W - Relatório - Faturamento - Marca (Período)|TRELVENDAS_MARCA|abrir
MNURelatorioPedidoCancelado|MNURelatorioSistemaFaturamento|&X - Relatório - Pedido Cancelado|TRELPEDIDO_CANCELADO|abrir
MNUFaturamentoVendedorGrupo|MNURelatorioSistemaFaturamento|&Y - Relatório - Comissão Vendas - Vendedor + Grupo|TRELVENDA_VENDEDOR_GRUPO|abrir
MNUBalancoCompraXVenda|MNURelatorioSistemaFaturamento|&Z - Relatório - Compra x Vendas|TRELVENDA_MARCA_GERAL|abrir
MNUFaturamentoCliente|MNURelatorios|&B - Relatório - Faturamento - &Cliente|TRELVENDAS_CLIENTE|abrir
MNUFaturamentoPeriodo|MNURelatorios|&C - Relatório - Faturamento - Periodo|TRELVENDAS_PERIODO|abrir
MNUFaturamentoVendedor|MNURelatorios|&D - Relatório - Faturamento - &Vendedor - (Comissão Sobre Emissão do Pedido)|TRELComissaoVendedor|abrir
MNURelatorioFaturamentoVendedorComissaoSobreRecebimento|MNURelatorios|&E - Relatorio - Faturamento - Vendedor - (Comissão Sobre Recebimento do Pedido)|TRELRECEBIDAS_VENDEDOR|abrir
MNUListaPrecosGeral|MNUListadePrecos|&A - Lista Precos - Geral|TRELLISTA_PRECO|abrir
ListaPrecosGrupos1|MNUListadePrecos|&B - Lista Precos - Completa -Grupos|TRELLISTA_PRECO_GRUPO|abrir
MNUListaPrecosMarcas|MNUListadePrecos|&C - Lista Precos - Completa -Marcas|TRELLISTA_PRECO_MARCA|abrir
MNUListaPrecosMedicamentos|MNUListadePrecos|&D - Lista Precos|TRELLISTA_MEDICAMENTO_GERAL|abrir
MNUListaPrecoMedicamentosGrupo|MNUListadePrecos|&E - Lista Precos - Grupo|TRELLISTA_PRECO_GRUPO_ANALITICO|abrir
MNUListaPrecosMedicamentosMarcas|MNUListadePrecos|&F - Lista Precos - Marcas|TRELLISTA_MEDICAMENTO_MARCA|abrir
GListaPrecosSubGrupo|MNUListadePrecos|&G - Lista Preços - SubGrupo|TRELLISTA_PRECO_SUBGRUPO|abrir
MNUListagemClientesGeral|MNUListagemClientes|&A - Listagem - Clientes - Geral|TRELLISTA_CLIENTES|abrir
MNUListagemClienteVendedor|MNUListagemClientes|&B - Listagem - Cliente - Vendedor|TRELLISTA_CLIENTE_VENDEDOR|abrir
MNUListagemClienteCidade|MNUListagemClientes|&C - Listagem - Cliente - Cidade|TRELLISTA_CLIENTE_CIDADE|abrir
MNUListagemClienteVendedorCidade|MNUListagemClientes|&D - Listagem - Cliente - Vendedor + Cidade|TRELLISTA_CLIENTE_VENDEDOR_CIDADE|abrir
MNUListagemClienteVendedorPedido|MNUListagemClientes|&E - Listagem - Cliente - Vendedor + Pedido|TRELLISTA_CLIENTE_PEDIDO|abrir
MNUListagemClientePositivado|MNUListagemClientes|&F - Listagem - Cliente - Positivado|TRELCLIENTE_POSITIVADO|abrir
GListagemClienteMarcaXCidade1|MNUListagemClientes|&G - Listagem - Cliente - Marca X Cidade|TRELCLIENTE_MARCA|abrir
MNUListagemClienteContato|MNUListagemClientes|&H - Listagem - Cliente - Contato|TRELCONTATO_CLIENTE|abrir
IListagemClienteRegiao|MNUListagemClientes|&I - Listagem - Cliente - Região|TRELCLIENTE_REGIAO|abrir
MNUClienteZonas|MNUListagemClientes|&J - Listagem - Cliente - Zonas|TRELCLIENTE_ZONA|abrir
MNUConferenciaMarcas|MNUConferencia|&A - Relatório - Conferência &Marcas|TRELCONFERENCIA_MARCA|abrir
MNUConferenciaGrupos|MNUConferencia|&B - Relatório - Conferência &Grupos|TRELCONFERENCIA_GRUPO|abrir
MNUInvetriodeEstoque|MNUConferencia|&C - Relatório - Inventário de Estoque|TRELINVENTARIO|abrir
DRelatorioPatrimonioEstoque1|MNUConferencia|&D - Relótorio - Patrimônio Estoque|TRELESTOQUE_PATRIMONIO|abrir
MNURelatorioConferenciaSubgrupos|MNUConferencia|&E - Relatório - Conferência - Subgrupos|TRELCONFERENCIA_SUBGRUPO|abrir
MNURelatorioProdutosInativo|MNUConferencia|&F - Relatorio - Produtos Inativos|TRelProdutoInativo|abrir
MNURelatrioEstoqueNegativo|MNUConferencia|&G - Relatório - Estoque Negativo|TRelProduto_Negativo|abrir
MNURelatorioEstoqueMimino|MNUConferencia|&H - Relatório - Estoque Mínimo|TRelProduto_MINIMO|abrir
MNURelProdutoGrupoTributacao|MNUConferencia|&I -Relatório - Produto (Grupo Tributação)|TRELPRODUTO_GT|abrir
MNURELEstoqueMatriaPrima|MNUConferencia|&J - Relatório - Estoque Matéria-Prima|TRELEstoque_MP|abrir
MNUProducaoPeriodo|MNUConferencia|&K - Relatório - Produção Período|TRELProducao|abrir
MNURELChequesReceber|MNURELCheques|&A - Relatório - Cheques - Receber|TRELCHEQUERECEBER|abrir
MNUChequesRecebidos|MNURELCheques|&B - Relatório - Cheques - Recebidos|TRELLOTE_CHEQUE|abrir
MNURelatorioChequesDevolvido|MNURELCheques|&C - Relatorio - Cheques - Devolvido|TRELCHEQUE_DEVOLVIDO|abrir
MNUContasaPagarFornecedores|MNUSistemaContasaPagar|&A - Contas a Pagar - Sintético|TRELPAGAR_SINTETICO|abrir
MNUContasaPagarPeriodo|MNUSistemaContasaPagar|&B - Contas a Pagar - Periodo|TRELPAGARPERIODO|abrir
MNUContasPagarEspecie|MNUSistemaContasaPagar|&C - Contas a Pagar - Especie|TRELPAGAR_ESPECIE|abrir
DContasPagarFornecedor1|MNUSistemaContasaPagar|&D - Contas a Pagar - Fornecedor|TRELPAGAR_FORNECEDOR|abrir
MNUContasaPagarPlanoContas|MNUSistemaContasaPagar|&E - Contas a Pagar - Plano Contas|TRELPAGAR_PLANO_CONTAS|abrir
ContasPagasPeriodo1|MNUSistemaContasaPagar|&F - Contas Pagas - Periodo|TRELPAGASPERIODO|abrir
MNUContasPagasFornecedor|MNUSistemaContasaPagar|&G - Contas Pagas - Fornecedor|TRELPAGAS_FORNECEDOR|abrir
MNUContasReceberSintetico|MNUSistemaContasaReceber|&A - Relatório - Contas Receber - Sintetico|TRELRECEBER_SINTETICO|abrir
MNURelatorioContasReceberCliente|MNUSistemaContasaReceber|&B - Relatorio - Contas Receber - Cliente|TRELRECEBER_CLIENTE|abrir
MNURelatorioContasReceberClienteEspecie|MNUSistemaContasaReceber|&C - Relatorio - Contas Receber - Cliente + Especie|TRELRECEBER_CLIENTE_ESPECIE|abrir
ContasReceberPeriodo1|MNUSistemaContasaReceber|&D - Relatório - Contas Receber - Periodo|TRELRECEBERPERIODO|abrir
MNURelatorioContasReceberVendedor|MNUSistemaContasaReceber|&E - Relatorio - Contas Receber - Vendedor|TRELRECEBER_VENDEDOR|abrir
MNURelatorioContasReceberVendedorEspecie|MNUSistemaContasaReceber|&G - Relatorio - Contas Receber - Vendedor + Especie|TRELRECEBER_VENDEDOR_ESPECIE|abrir
MNURelatorioContasReceberPraca|MNUSistemaContasaReceber|&H - Relatorio - Contas Receber - Praça|TRELRECEBER_PRACA|abrir
MNURelatorioContasReceberEspecie|MNUSistemaContasaReceber|&I - Relatorio - Contas Receber - Especie|TRELRECEBER_ESPECIE|abrir
MNURelatrioContaReceberRegiao|MNUSistemaContasaReceber|&J - Relatório - Contas Receber - Região|TRELRECEBER_REGIAO|abrir
MNURelatorioContasReceberBanco|MNUSistemaContasaReceber|&K - Relatório - Contas Receber - Banco|TRELRECEBER_BANCO|abrir
MNUContasRecebidasPeriodo|MNUSistemaContasaReceber|&L - Relatório - Contas Recebidas - Periodo|TRELRECEBIDASPERIODO|abrir
MNURELContasRecebidasVendedor|MNUSistemaContasaReceber|&M - Relatório - Contas Recebidas - &Vendedor|TRELRECEBIDAS_VENDEDOR|abrir
RelatorioContasRecebidasClientes1|MNUSistemaContasaReceber|&N - Relatorio - Contas Recebidas - Clientes|TRELRECEBIDAS_CLIENTE|abrir
MNURelatorioContasRecebidasEspecie|MNUSistemaContasaReceber|&O - Relatorio - Contas Recebidas - Especie|TRELRECEBIDAS_ESPECIE|abrir
ORelatorioContasVencidasDEPTOCOBRANA1|MNUSistemaContasaReceber|&P - Relatorio - Contas Vencidas - dpto cobrança|TRELRECEBER_VENCIDAS_COBRANCA|abrir
MNURelatorioContasVencidasPROTESTADA|MNUSistemaContasaReceber|&Q - Relatorio - Contas Vencidas - protestada|TRELRECEBER_PROTESTO|abrir
MNURelatorioContasReceberVendedorAtrasada|MNUSistemaContasaReceber|&R - Relatório - Contas Receber Vendedor Atrasada|TRELRECEBER_VENDEDOR_ATRASADA|abrir
MNURelatorioContasReceberZona|MNUSistemaContasaReceber|&S - Relatório - Contas Receber - Zona||desenvolvimento
MUContasRecebidasAtrasada|MNUSistemaContasaReceber|&T - Relatório - Contas Recebidas Atrasada|TRELRECEBIDAS_ATRASADO|abrir
MNUExtratodeContaCorrente|MNUSistemaCaixaBancario|&A - Extrato - Conta Corrente|TRELEXTRATOCONTACORRENTE|abrir
FechamentoCaixaDiario|MNUSistemaCaixaBancario|&B - Fechamento Caixa Diário|TRELCAIXADIARIO|abrir
MNUPrevisaoFinanceira|MNUSistemaCaixaBancario|&C - Previsao Financeira|TRELPREVISAOFINANCEIRA|abrir
MNUMapaFinanceiro|MNUSistemaCaixaBancario|&D - Mapa Financeiro|TRELMAPAFINANCEIRO|abrir
MNUFechamentoCaixaDiarioPlanoContas|MNUSistemaCaixaBancario|&E - Fechamento - Caixa Diario (Plano Contas)|TRELCAIXA_FECHAMENTO|abrir
MNUExtratoCaixaPlanoContas|MNUSistemaCaixaBancario|&F - Lancamento Caixa - Plano Contas|TRELCAIXA_PLANO|abrir
MNUChequeEmitido|MNUCheques|&A - Cheque Emitido|TRelChequeEmitido|abrir
MNUChequeCompensado|MNUCheques|&B - Cheque - Compensado|TRelCheque_Compensado|abrir
MNUChequeVencimento|MNUCheques|&C - Cheque - Vencimento|TRELCHEQUE_VENCIMENTO|abrir
MNURELFLUXOCAIXA|MNUSistemaCaixaBancario|&H - Fluxo Caixa|TRElDRE_CAIXA|abrir
MNURelatorioCaixaCentroCustos|MNUSistemaCaixaBancario|&I - Relatório - Centro de Custos|TRELCAIXA_CCUSTO|abrir
MNUBalanco|MNUSistemaCaixaBancario|&J - Relatório - Balanço|TRELBALANCO|abrir
MNUComprasPeriodo|MNUSistemaCompras|&A - Relatório - Compras - Periodo|TRELCOMPRAS_PERIODO|abrir
MNUComprasFornecedor|MNUSistemaCompras|&B - Relatório - Compras - Fornecedor|TRELCOMPRAS_FORNECEDOR|abrir
MNUComprasProduto|MNUSistemaCompras|&C - Relatório - Compras - Produto|TRELCOMPRAS_PRODUTO|abrir
MNUComprasPendentes|MNUSistemaCompras|&D - Relatório - Compras - Pendentes|TRELCompras_Pendentes|abrir
N51401RelatrioRegistrodeEntrada1|MNUSistemaEscritaFiscal|&A - Relatório - Registro de Entrada|TRELREGISTRO_ENTRADA|abrir
MNUNotasFiscaisEntrada|MNUSistemaEscritaFiscal|&B - Relatório - Notas Fiscais - Entrada|TRELNFENTRADA|abrir
MNURelatorioEntradaCFOP|MNUSistemaEscritaFiscal|&C - Relatório - Entrada - CFOP|TRELNFENTRADA_CFOP|abrir
MNURELEntradaFornecedor|MNUSistemaEscritaFiscal|&D - Relatório - Entrada - Fornecedor|TRELNFENTRADA_FORNECEDOR|abrir
N51403RelatrioRegistrodeSaida1|MNUSistemaEscritaFiscal|&F - Relatório - Registro de Saida|TRELREGISTRO_SAIDA|abrir
MNUNotasFiscaisSaida|MNUSistemaEscritaFiscal|&G - Relatório - Notas Fiscais - Saida|TRELNFSAIDA|abrir
MNURelatorioNotasFiscaisCLIENTE|MNUSistemaEscritaFiscal|&H - Relatório - Notas Fiscais - CLIENTE|TRELNFSAIDA_CLIENTE|abrir
MNURelatorioGrupoTributacao|MNUSistemaEscritaFiscal|&I - Relatorio - Grupo Tributação|TRELSAIDA_GT|abrir
MNUSaidaCFOP|MNUSistemaEscritaFiscal|&J - Relatório - Saída CFOP|TRELNFSAIDA_CFOP|abrir
MNURELSadaECF|MNUSistemaEscritaFiscal|&K - Relatório -Saída ECF|TRELSAIDA_ECF|abrir
MNURelNFSaidaDevolucao|MNUSistemaEscritaFiscal|&L - Relatório - Saida Devolução|TRELNFSaida_DEVOLUCAO|abrir
MNUCartaCorrecao|MNUSistemaEscritaFiscal|&M - Carta de Correção|TCARTACORRECAO|abrir
MNURelatorioServicos|MNURelatoriosSistemaServicos|&A - Relatorio - Servicos - Entrada|TRELENTRADA_OS|abrir
MURelatorioServicosComissaoSobreBaixa|MNURelatoriosSistemaServicos|&B - Relatorio - Servicos - Comissão Sobre Baixa|TRELCOMISSAO_OS|abrir
MNURelatorioServicosComissaoaReceber|MNURelatoriosSistemaServicos|&C - Relatorio - Servicos - Comissão a Receber|TRELCOMISSAO_OS_RECEBER|abrir
MNURelatorioServicosComissoSaidaOrdemServicos|MNURelatoriosSistemaServicos|&D - Relatório - Serviços - Comissão (Saida Ordem Serviços)|TRELCOMISSAO_TECNICO|abrir
MNURelatorioServicosComissao|MNURelatoriosSistemaServicos|&E- Relatório - Serviços - Comissão|TRELCOMISSAO_SAIDA|abrir
MNURelatorioFaturamento|MNURelatoriosSistemaServicos|&F - Relatório - Faturamento|TRELSERVICO_ANALITICO|abrir
MNURelatorioFaturamentoGrupos|MNURelatoriosSistemaServicos|&G - Relatório - Faturamento - Grupos|TRELSERVICO_GRUPO|abrir
MNURelatorioFaturamentoCliente|MNURelatoriosSistemaServicos|&H - Relatório - Faturamento - Cliente|TRELSERVICO_CLIENTE|abrir
mnurelServicoSELORepado|MNURelatoriosSistemaServicos|&I - Relatório - Serviço Faturado(SELO REPARADO)|TRELSERVICO_SELO|abrir
MNURelatorioRebobinador|MNURelatorioSistemaProduoGrafica|&A - Relatório - Rebobinador|TRELPRODUCAO_REBOBINADOR|abrir
MNURelatrioImpressor|MNURelatorioSistemaProduoGrafica|&B - Relatório - Impressor|TRELPRODUCAO_IMPRESSOR|abrir
MNUCRelatorioDescarte|MNURelatorioSistemaProduoGrafica|&C - Relatório - Descarte|TRELPRODUCAO_DESCARTE|abrir
MNURelLivroDiario|MNURelContabilidade|&A - Relatório - Livro Diário|TRELCONTABILIDADE_DIARIO|abrir
MNURelLivroRazao|MNURelContabilidade|&B - Relatório - Livro Razão|TRELCONTABILIDADE_RAZAO|abrir
MNUTermoAbertura|MNURelContabilidade|&C - Termo de Abertura|TfrmContabilidade_TermoAbertura|abrir
MNUTermoEncerramento|MNURelContabilidade|&D - Termo de Encerramento|Tfrmcontabilidade_TermoEncerramento|abrir
MNUBalancoPatrimonial|MNURelContabilidade|&E - Balanço Patrimonial|TRELBALANCO_PATRIMONIAL|abrir
MNURelatrioSaldoFicha|MNURelatorios|&S - Relatório - Saldo Ficha|TRELSALDOFICHA_ANALITICO|abrir
MNUEtiquetas|MNUFerramentas|&A - Ferramenta - Etiquetas Produto|TETIQUETA|abrir
MNUConexaoBalancas|MNUFerramentas|&B - Ferramenta - Conexão Balanças|TfrmBalanca|abrir
MNUIPInternet|MNUFerramentas|&C - Ferramenta - IP Internet|TfrmIPInternet|abrir
MNUCores|MNUFerramentas|&D - Ferramenta -  Cores do Sistema|TCores|abrir
MNUUsuariosConectados|MNUFerramentas|&E - Ferramenta - Usuários Conectados|TfrmConexaoBD|abrir
MNUBoletoBancrio|MNUFerramentas|&F - Ferramenta -  Numeração Sequencial -  Boleto Bancário|TCADBOLETO|abrir
MNUNumeracaoNFe|MNUFerramentas|&G - Ferramenta -  Numeração Sequencial -  NFe|TCADNF|abrir
MNUNumeracaoNFCe|MNUFerramentas|&H - Ferramenta - Numeração Sequencial - NFCe|TCADNFCe|abrir
MNUCancelarRomaneios|MNUFerramentas|&I - Cancelar Romaneio|TfrmCancelarRomaneio|abrir
MNUEscrituracaoSaida|MNUFerramentas|&J - Ferramenta - Escrituração Fiscal - NF Saída|TfrmEscrituracaoSaida|abrir
MNUAtualizaCusto|MNUFerramentas|&K - Ferramenta - Atualizar Custo dos Pedidos|TAtualiza_Custo|abrir
MNUGrupoProdutoXGrupoTributacao|MNUFerramentas|&N - Grupo Produto X Grupo Tributação|TfrmGrupoProduto|abrir
MNUCMMarcaProduto|MNUFerramentas|&O - NCM X Marca Produto|TfrmNCMMarca|abrir
MNUCheckOuDeposito|MNUFerramentas|&P - Check Out - Depósito|TfrmCheckOut|abrir
MNUTransacaoFornecedoresClientes|MNUFerramentas|&Q - Transação Fornecedor / Cliente|TfrmParametro_Transacao|abrir
MNUImportarTabelaPreco|MNUFerramentas|&R - Importar Tabela Preço|TfrmImportarTabelaPreco|abrir
MNUReferenciaProduto|MNUFerramentas|&S - Referênciar Produto|TfrmCorrigirEntrada|abrir
MNURemessa756|MNUTransfBanco|&A - Remessa - 756 - SICOOB|TfrmRemessa756|abrir
MNURemessa237|MNUTransfBanco|&B - Remessa - 237 - Bradesco|TfrmRemessa237|abrir
MNURemessa097CrediSIS|MNUTransfBanco|&C - Remessa - 097 - CrediSIS|TfrmRemessa097|abrir
MNURetornoCobranca|MNUTransfBanco|&D - Retorno - Cobrança|TfrmRetorno_banco|abrir
MNUBASABancodaAmazoniaSA|MNUTransfBanco|&E - Retorno - 003 - BASA|TfrmRetorno_Basa|abrir
MNURemessaBoleto|MNUTransfBanco|&F - Remessa/Retorno - Outros Bancos (Boleto)|TfrmRemessaBoleto|abrir
MNUSistemaCrediSis|MNUTransfBanco|&G - Retorno - 097 - CrediSIS|TfrmCrediSIS|abrir
MNUReajustedePreco|MNUGerencial|&A - Reajuste Preço|TREAJUSTE_PRECO|abrir
MNUComissaoMarcas|MNUReajustedeComissao|&A - Comissão - Marcas|TFrmComissaoMarca|abrir
MNUComissaoGrupo|MNUReajustedeComissao|&B - Comissão - Grupos|TFrmComissaoGrupo|abrir
CComissoProdutos1|MNUReajustedeComissao|&C - Comissão - Produtos|TFrmComissaoProdutos|abrir
MNUReajustarMarca|MNUReajustePrecos|&A - Reajustar - Marca|TfrmReajuste_Marca|abrir
MNUReajusteGrupo|MNUReajustePrecos|&B - Reajuste - Grupo|TfrmReajuste_Grupo|abrir
MNUReajusteSubgrupo|MNUReajustePrecos|&C - Reajuste - Subgrupo|TfrmReajuste_Subgrupo|abrir
MNUReajusteGeral|MNUReajustePrecos|&D - Reajuste - Geral|TfrmReajuste_Geral|abrir
MNUZerarEstoqueNegativo|MNUGerencial|&F - Zerar Estoque|TfrmZerarEstoque|abrir
MNUIndicadores|MNUGerencial|&G - Indicadores|TfrmIndicadores|abrir
MNUProcessamentoEstoqueMedias|MNUGerencial|&J - Processamento Estoque(Médias)|TfrmProcessamentoEstoque|abrir
MNUProcessamentoMediaCompraCliente|MNUGerencial|&K - Processamento  Média Compra(Cliente)|TfrmCalcularMediaCliente|abrir
MNUAjusteComissaoVendedor|MNUGerencial|&L - Ajuste Comissão - Vendedor|TfrmAjusteComissao|abrir
MNUAjusteComissaoGrupoProduto|MNUGerencial|&M - Ajuste Comissão Grupo Produto|TfrmAjusteComissaoGrupo|abrir
MNUImportarNFPedido|MNUGerencial|N - Importar NF -> Pedido|TfrmImportarNFPedido|abrir
MNUTransfClientes|MNUGerencial|O - Transferência - Clientes X Vendeor|TfrmClienteVendedor|abrir
MNUTransacao|MNUContador|&A - Transação|TCADTRANSACAO|administrador
MNUSintegra1|MNUContador|&B - Sintegra|TSintegra|abrir
MNUGIAM|MNUContador|&C - GIAM|TfrmGiam|abrir
MNUDCTF|MNUContador|&D - DCTF|TfrmDCTF|abrir
MNUApuracao|MNUContador|&E - Apuração ICMS / IPI|TfrmApuracao|abrir
MNUGerarEscritaFiscal|MNUContador|&F - Gerar Escrita Fiscal|TfrmGerarEscritaFiscal|abrir
MNUCadastroAjustesFiscal|MNUContador|&G - Cadastro - Ajustes Fiscal|TfrmAjustes|abrir
MNUZeramentoContasdeResultado|MNUContabilidadeFerramentas|&A - Zeramento Contas de Resultado|TfrmZeramento|abrir
MNULanamentosContabilidadePendencia|MNUContabilidadeFerramentas|&B - Lançamentos Pendentes de Transmissão|TfrmContabilidade_Pendente|abrir
MNUExportaPlanoContas|MNUContabilidadeFerramentas|&C - Exportar Plano de Contas|TEXPORTA_PLANO|abrir
MNUSincronizarRFB|MNUContador|&I - Sincronizar Tabela Receita Federal|TfrmTabela_RFB|abrir
ACadastrodoContador1|MNUContador|&J - Cadastro do Contador (E-mail)|TfrmEmailContador|abrir
MNURelacaoFaturamentoBANCO|MNUContador|&K - Relação de Faturamento (BANCO)|TRELDEMOSTRACAO_FATURAMENTO|abrir
MNUDemonstrativoICMSErrado|MNUContador|&L - Demonstrativo ICMS Errado|TRELApuracaoICMSErrado|oculto
MNUExportacaoSistemaCerprosoft|MNUContador|&M - Exportação - Sistema do Contador||contador
MNUTransmissodadosAcerra|MNUContador|&N - Transmissão de Dados - Acerra|TfrmAcerra|abrir
MNUSelecionarCompetncia|MNUContador|&O - Selecionar Competência|TfrmCompetencia|abrir
MNUAuditoria|MNUContador|&P- Auditoria Digital (Receita Federal) - IN86/SINCO/MANAD|TfrmImportarExtratoProsoft|abrir
MNUConsultarNFedestinada|MNUContador|&Q - Consultar NFe destinada|TfrmConsultaNFeDest|abrir
MNUAuditoriaDigital|MNUContador|&R - Auditoria Digital - SINCO (IN86)|TfrmAuditor|abrir
MNUSistemaBTS|MNUContador|&S - Sistema BTS|TfrmBTS|abrir
MNUCobrancaCliente|MNURapido|&A - Cobrança - Clientes|TfrmCobranca_Cliente|abrir
MNUPropostaCliente|MNURapido|&B - Proposta - Clientes|TfrmPropostaComercial|abrir
MNUContratoClientes|MNURapido|&C - Contrato - Clientes|TfrmContratoSoftware|abrir
MNUDocumentaoVersao|MNURapido|&E - Documentação Versão|TCADVersao|abrir
MNUFechar||F&echar||sair)";

inline const char *const kComandosEsperados = R"(
MNUFabricasClick|TCADFabrica|abrir
MNUObjetosClick|TCADOBJETO|abrir
MNUServiosClick|TCONSULTA_OS|abrir
MNUEtiquetasClick|TETIQUETA|abrir
MNUEtiquetaCodigoBarrasClick|TETIQUETA|abrir
MNUComposicaoProdutosClick|TLCT_COMPOSTO|abrir
MNULancamentoComposioProdutoClick|TLCT_COMPOSTO|abrir
MNUConexaoBalancasClick|TfrmBalanca|abrir
MNUReplicarProdutosMarcaClick|TfrmReplicarProdutosMarca|abrir
MNUUsuariosClick|TCADUSUARIO|super
MNUPermissoesClick|TPERMISSAO|super
MNUIntegracaoSistemasClick|TCADParametro|abrir
MNUEnviarEmailClick|TfrmEnviarEmail|abrir
MNUIPInternetClick|TfrmIPInternet|abrir
MNUUsuariosConectadosClick|TfrmConexaoBD|abrir
cmdEmpresaClick|TTROCA_EMPRESA|empresa
MNUMapeamentoTributarioClick|TfrmCadGrupoTributacao|abrir
MNUPlacasClick|TCADPlaca|abrir
MNUCertificadoClick|TfrmCertificado|abrir
MNUCadastroOnLineClick|TfrmCadastro|abrir
MNUVendasPeriodoClick|TCONSULTA_PEDIDO|abrir
MNURomaneiodeCargaClick|TLCT_ROMANEIO|abrir
MNUParametrosNaturezaVendasClick|TfrmNaturezaVenda|abrir
MNULancamentoProntoEntregaClick|TfrmProntoEntrega|abrir
MNUDescontosEspecialClick|TfrmDescontoProduto|abrir
MNUPedidosaFaturarClick|TfrmPedidoFaturar|abrir
MNUReceberPedidosForaVendaClick||android
MNUCartaCorrecaoClick|TCARTACORRECAO|abrir
MNULancamentoCartadeCorrecaoClick|TCARTACORRECAO|abrir
MNUCadastroModeloClick|TCADMODELO|abrir
MNUCadastroSeriesClick|TCADSERIE|abrir
MNUNFEClick|TfrmExportarNFe|abrir
BCCeCartaCorreoEletronicaClick|TfrmNFeCCe|abrir
MNUInutilizarNFeClick|TfrmNFeInutilizacao|abrir
MNUMalaDiretaClick|TETIQUETA_CLIENTE|seguida
MNUAtualizacaoCreditoClick|TfrmAtualizaCredito|abrir
MNUBASABancodaAmazoniaSAClick|TfrmRetorno_Basa|abrir
MNUSistemaCrediSisClick|TfrmCrediSIS|abrir
BBancodoBrasil1Click|TfrmRetorno_banco|abrir
MNUParametrosNaturezaComprasClick|TfrmNaturezaCompra|abrir
MNUImportacaoXMLClick|TfrmConversor|abrir
MNUDREDemostrativodeResultadosClick|TDRE_CAIXA|abrir
MNUFluxoCaixaClick|TDRE_CAIXA|abrir
MNUDREDemostrativosdeResultadosClick|TRElDRE_CAIXA|abrir
MNUArquivoFISCOClick|TSintegra|abrir
MNUSintegra1Click|TSintegra|abrir
MNUSpedFiscalClick|TfrmSPEDFiscal|abrir
MNUSPEDFiscal1Click|TfrmSPEDFiscal|abrir
MNUSpedContribuicoesClick|TfrmSPEDContribuicoes|abrir
MNUGIAMClick|TfrmGiam|abrir
MNUDCTFClick|TfrmDCTF|abrir
MNUApuracaoClick|TfrmApuracao|abrir
MNUGerarEscritaFiscalClick|TfrmGerarEscritaFiscal|abrir
MNUExportaPlanoContasClick|TEXPORTA_PLANO|abrir
ACadastrodoContador1Click|TfrmEmailContador|abrir
MNULanamentosContabilidadePendenciaClick|TfrmContabilidade_Pendente|abrir
MNUSistemaBTSClick|TfrmBTS|abrir
MNUTransmissodadosAcerraClick|TfrmAcerra|abrir
MNUExportacaoSistemaCerprosoftClick||contador
MNUECFClick|TCADECF|abrir
MNUNumeraoSequencialECFClick|TCADECF|abrir
MNULancamentoMquinaECFClick|TLCT_CUPOM|abrir
MNULancamentoECFClick|TLCT_CUPOM|abrir
MNUImportacaoSintegraClick|TfrmImportar_bematech|abrir
MNULoteProducaoClick|TLOTE_PRODUCAO|abrir
MNULancamentoProducaoClick|TLCT_PRODUCAO|abrir
MNUFaturamentoFabricaClick|TRELVENDAS_MARCA|abrir
MNUFaturamentoVendedorMarcaClick|TRELVENDA_VENDEDOR_MARCA|abrir
MNUFaturamentoVendedorGrupoClick|TRELVENDA_VENDEDOR_GRUPO|abrir
MNUBalancoCompraXVendaClick|TRELVENDA_MARCA_GERAL|abrir
MNUResumoProducaoCidadesClick|TRELROMANEIORESUMO|abrir
MNUGraficoEquipeVendedoresClick|TfrmGrafico_Equipe|abrir
MNUTeleVendasVendedorClick|TRELPEDIDO_TELEVENDAS|abrir
MNUBalancoClick|TRELBALANCO|abrir
MNURelatorioCaixaCentroCustosClick|TRELCAIXA_CCUSTO|abrir
MNUComissaoSobreRecebimentosClick|TRELCOMISSAO_OS|abrir
MNUOrdemServioTecnicoClick|TRELENTRADA_OS|abrir
MNUComissaoaReceberClick|TRELCOMISSAO_OS_RECEBER|abrir
MNUProducaoPeriodoClick|TRELProducao|abrir
MNURELEstoqueMatriaPrimaClick|TRELEstoque_MP|abrir)";

inline const char *const kChavesEsperadas = R"(
MODULO_CONTATO|MNUContatos MNUListagemClienteContato MNUProjecaoVenda
MODULO_FICHA|MNUFichaFinanceira
MODULO_CTE|MNUCTe
MODULO_GRAFICA|MNULancamentoOrdemProducaoGrafica MNUProducaoGrafica MNURelatorioSistemaProduoGrafica
MODULO_SERVICO|MNULanamentoOrdemServico MNUOrdemServioPendente MNUOrdermServicoCliente MNUServios MNUObjetos MNURelatoriosSistemaServicos MNUSistemaBTS
MODULO_FISCAL|MNUNotaFiscalEntrada MNUNotaFiscalSaida MNULancamentoAjustesFiscal MNUSistemaEscritaFiscal MNUCadastroAjustesFiscal MNUCadastroModelo MNUCadastroSeries MNUECF MNULancamentoCartadeCorrecao MNULancamentoECF MNUImportacaoSintegra MNUSintegra1 MNUGIAM MNUDCTF MNUApuracao MNUGerarEscritaFiscal
MODULO_CONTABIL|MNULanamentoContabilidade MNUContabilidade MNUContabilidadeFerramentas MNURelContabilidade ACadastrodoContador1 MNUExportacaoSistemaCerprosoft MNUTransmissodadosAcerra
MODULO_TAREFA|MNUTarefa MNUConsultaTarefas
MODULO_FINANCEIRO|MNUPlanodeContas MNUIndicadores MNUContasCorrente MNUChequePreDatados MNUCaixaDiario MNUContasReceber MNUContasPagar MNURELCheques MNUConsultaCheques MNUSistemaContasaPagar MNUSistemaContasaReceber MNUSistemaCaixaBancario MNUSistemaCrediSis
MODULO_COMPRA|MNUOrdemCompra MNUComprador MNUSistemaCompras MNUParametrosNaturezaCompras
MODULO_ROMANEIRO|MNULancamentoRomaneios MNUCadastroRotas MNUCadastroRegiao
MODULO_FATURAMENTO|MNULancamentoFormulacaoComposicao MNUVendedores MNUPedidos Grafico MNUReajustedePreco MNUReajustedeComissao MNUZerarEstoqueNegativo MNUProcessamentoEstoqueMedias MNUProcessamentoMediaCompraCliente MNUAjusteComissaoVendedor MNUBoletoBancrio MNUCancelarRomaneios MNUCheckOuDeposito MNURelatorioSistemaFaturamento MNUFaturamentoCliente MNUFaturamentoPeriodo MNUFaturamentoVendedor MNURelatorioFaturamentoVendedorComissaoSobreRecebimento MNUListadePrecos MNUListagemClientes MNUConferencia MNUReajustePrecos MNUGrupoProdutoXGrupoTributacao MNUCMMarcaProduto MNUParametrosNaturezaVendas MNUDescontosEspecial MNULancamentoProntoEntrega MNUPedidosaFaturar MNUAtualizaCusto
MODULO_COTACAO|MNULanamentoCotaoPreco
MODULO_PRODUCAO|MNUPCProducao MNULancamentoFormulacaoComposicao MNULoteProducao MNURELEstoqueMatriaPrima MNUProducaoPeriodo)";
