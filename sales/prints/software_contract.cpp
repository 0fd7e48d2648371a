/*
 * Writes two fixed-layout legal texts, a maintenance contract and the term that ends it, into a
 * report it sets up and opens itself. Both printing functions start with abrirContrato and then
 * place text at absolute rows, with the values of DadosContrato set into the sentences. Most
 * contract clauses go through clausulaContrato, which numbers its own body rows but knows nothing
 * of the next clause, so lengthening a text means checking the following heading's row. The report
 * stays open for the caller to close.
 */
#include "software_contract.h"

#include "core/korvat/korvat.h"
#include "core/report/format_float.h"

namespace
{
// Pads a value on the right to n characters, so it is left-aligned and the words after it keep
// their column when the value is shorter than the field.
QString esqContrato(const QString &t, int n) { return PadL(t, n, QLatin1Char(' '), PadDireita); }

// Page size, font, port and preview options are set before Abrir, so the report opens with them.
// The empty OnNewPage handler means a page break prints no heading of its own; the contract's
// second and third pages hold just what EmitirContrato places there.
void abrirContrato(TextReport &rel, const QString &titulo)
{
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = 96;
    rel.Impressora = TipoImpressora::Epson;
    rel.PortaComunicacao = QStringLiteral("LPT1");
    rel.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    rel.OpcoesPreview.CaptionPreview = titulo;
    rel.TitulodoRelatorio = titulo;
    rel.OnNewPage = [](int) {};
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    rel.Abrir();
}

// a clause: its bold heading at `linha`, then its body lines
int clausulaContrato(TextReport &rel, int linha, const QString &titulo, std::initializer_list<QString> corpo)
{
    // The heading takes row linha itself. The loop raises linha before each body line, so a
    // heading on 22 with six body lines fills rows 22 to 28. An empty string in the list still
    // uses up a row.
    rel.ImpF(linha, 5, titulo, Estilo::Negrito);
    for (const QString &t : corpo)
        rel.Imp(++linha, 5, t);
    // The last row written. EmitirContrato ignores it and gives each clause its own starting row.
    return linha;
}
} // namespace

// The amount is right-aligned in nine places, which hold up to 99,999.99; 350.00 takes six and
// gets three blanks in front. The stars after the amount in words fill the space up to the closing
// bracket. With both fields filled to their width the line has 28 + 9 + 2 + 47 + 1 = 87
// characters, so from column 5 it ends at column 91 of 96.
QString LinhaMensalidadeContrato(const Decimal &valor)
{
    return QStringLiteral("    mensalidade do valor R$:") +
           PadL(FormatFloat(QStringLiteral("##,##0.00"), valor), 9, QLatin1Char(' '), PadEsquerda) + QStringLiteral(" (") +
           PadL(Extenso(valor), 47, QLatin1Char('*'), PadDireita) + QLatin1Char(')');
}

// Prints three pages, with a Novapagina before the second and the third. The row numbers start
// again on each page, so every call must stay on its side of those breaks.
void EmitirContrato(TextReport &rel, const DadosContrato &d)
{
    abrirContrato(rel, QStringLiteral("Emissão Contrato"));
    // The company's name recurs inside clauses 2, 3, 5, 7 and 11 without padding, so the length of
    // those lines varies with it.
    const QString f = d.empresaFantasia;
    rel.ImpF(10, 5, QStringLiteral("CONTRATO DE MANUTENÇÃO E SUPORTE DE SOFTWARE"), Estilo::Negrito | Estilo::Expandido);
    // The line breaks of this paragraph are set by hand, and the padded fields keep each line's
    // length steady. Here 19 + 30 + 13 + 20 + 1 gives 83 characters, columns 5 to 87, when the
    // name and the city fit their fields.
    rel.Imp(13, 5, QStringLiteral("    Pelo presente, ") + esqContrato(f, 30) + QStringLiteral(", sediada em ") +
                       esqContrato(d.empresaCidade + QLatin1Char('/') + d.empresaUf, 20) + QLatin1Char(','));
    rel.Imp(14, 5, QStringLiteral("à ") + esqContrato(d.empresaEndereco, 30) + QStringLiteral(", inscrita no CNPJ sob o nº ") +
                       esqContrato(d.empresaCnpj, 18) + QStringLiteral(", que presta"));
    rel.Imp(15, 5, QStringLiteral("serviços de manutenção, assistência e suporte de software, doravante CONTRATADA,"));
    rel.Imp(16, 5, QStringLiteral("e de outro lado ") + esqContrato(d.clienteFantasia, 25) + QStringLiteral(", estabelecida à ") +
                       esqContrato(d.clienteEndereco, 29) + QLatin1Char(','));
    // The customer's city is padded on the left, unlike the other fields of this paragraph, so a
    // short name sits against the comma that follows it.
    rel.Imp(17, 5, QStringLiteral("na cidade de ") + PadL(d.clienteCidade, 11, QLatin1Char(' '), PadEsquerda) +
                       QStringLiteral(", inscrita no CNPJ sob o nº ") + esqContrato(d.clienteCnpj, 18) + QStringLiteral(" e Inscrição"));
    rel.Imp(18, 5, QStringLiteral("Estadual nº ") + esqContrato(d.clienteInscricao, 15) +
                       QStringLiteral(", doravante denominada CLIENTE, firmam entre si o presente"));
    rel.Imp(19, 5, QStringLiteral("contrato de prestação de serviços, que se regerá pelas cláusulas seguintes:"));

    // The heading and six body lines, the last one empty, take rows 22 to 28, and clause 2 starts
    // on 33.
    clausulaContrato(rel, 22, QStringLiteral("1 - OBJETO"),
                     {QStringLiteral("    O presente contrato tem por objeto a manutenção e o suporte dos produtos de software"),
                      QStringLiteral("licenciados ao CLIENTE, compreendendo o esclarecimento de dúvidas sobre a sua operação,"),
                      QStringLiteral("bem como as correções de erros e as atualizações dos programas."),
                      QStringLiteral("    A manutenção abrange as alterações exigidas pela legislação fiscal vigente e as"),
                      QStringLiteral("melhorias que a CONTRATADA vier a disponibilizar para os produtos contratados."),
                      QString()});
    clausulaContrato(rel, 33, QStringLiteral("2 - SUPORTE"),
                     {QStringLiteral("    A ") + f + QStringLiteral(" prestará o suporte nas seguintes modalidades:"),
                      QStringLiteral("    2.1 - Acesso remoto ao equipamento do CLIENTE;"),
                      QStringLiteral("    2.2 - Atendimento por serviço de voz pela internet.")});
    // The longest clause of this page: eleven body lines, one of them empty, run from row 41 to
    // 51. Two rows remain free before clause 4 on row 54, so a third added line would touch that
    // heading.
    clausulaContrato(rel, 40, QStringLiteral("3 - ATENDIMENTO"),
                     {QStringLiteral("    O atendimento será prestado durante a vigência deste contrato e somente para os"),
                      QStringLiteral("softwares contratados, nas formas abaixo:"),
                      QStringLiteral("    3.1 - Suporte por telefone: orientação ao usuário sobre a operação do sistema e"),
                      QStringLiteral("esclarecimento de dúvidas, em horário comercial;"),
                      QStringLiteral("    3.2 - Acesso remoto: por meio do qual a ") + f,
                      QStringLiteral("corrigirá os problemas apresentados no menor tempo possível."),
                      QStringLiteral("    Os equipamentos e a conexão necessários ao acesso remoto são de aquisição e"),
                      QStringLiteral("responsabilidade do CLIENTE."),
                      QString(),
                      QStringLiteral("    O atendimento de outros softwares ou equipamentos não está incluído neste contrato"),
                      QStringLiteral("e será cobrado à parte, mediante orçamento prévio.")});
    clausulaContrato(rel, 54, QStringLiteral("4 - SUSPENSÃO DE SUPORTE"),
                     {QStringLiteral("    O suporte e as atualizações mensais ficam suspensos enquanto o CLIENTE tiver fatura"),
                      QStringLiteral("vencida há mais de 30 (trinta) dias.")});
    // Clause 5 is written row by row instead of through clausulaContrato. Its three body lines end
    // on row 62 of the 66 the page has, which makes it the last clause that fits here.
    rel.ImpF(59, 5, QStringLiteral("5 - PREÇOS E CONDIÇÕES DE PAGAMENTO:"), Estilo::Negrito);
    rel.Imp(60, 5, QStringLiteral("    Pelos serviços contratados o CLIENTE pagará à ") + f + QStringLiteral(" a"));
    // The fee sentence runs over three rows: the row above ends with the article, this one gives
    // the amount and the next one the due day. Changing one of them means reading all three
    // together.
    rel.Imp(61, 5, LinhaMensalidadeContrato(d.valorMensal));
    // The due day is filled with a zero to two digits, so day 5 prints as 05.
    rel.Imp(62, 5, QStringLiteral("com vencimento todo dia ") + PadL(QString::number(d.diaVencimento), 2, QLatin1Char('0'), PadEsquerda) +
                       QStringLiteral(" de cada mês, por boleto, reajustada conforme a cláusula 6."));

    // Second page: clauses 6 to 14, again from row 10.
    rel.Novapagina();
    clausulaContrato(rel, 10, QStringLiteral("6 - REAJUSTES"),
                     {QStringLiteral("    A mensalidade será reajustada na mesma proporção e data do salário mínimo nacional.")});
    // Eleven body lines, three of them empty, fill rows 14 to 24. Clause 8 starts on row 26, so
    // there is room for one more line before its heading.
    clausulaContrato(rel, 13, QStringLiteral("7 - PLANO DO PRESENTE CONTRATO"),
                     {QStringLiteral("    7.1 - O horário de atendimento é das 8:00 às 12:00 e das 14:00 às 18:00 horas, de"),
                      QStringLiteral("segunda a sexta-feira, exceto feriados;"),
                      QString(),
                      QStringLiteral("    7.2 - As visitas ao estabelecimento do CLIENTE situado num raio de até 5 (cinco)"),
                      QStringLiteral("quilômetros da sede da CONTRATADA,"),
                      QStringLiteral("    ") + f + QStringLiteral(", não terão custo; nas mais distantes o CLIENTE"),
                      QStringLiteral("arcará com as despesas de deslocamento, hospedagem e alimentação do técnico;"),
                      QString(),
                      QStringLiteral("    7.3 - As novas versões dos softwares contratados estão incluídas neste contrato e"),
                      QStringLiteral("serão instaladas pela CONTRATADA sem custo adicional."),
                      QString()});
    clausulaContrato(rel, 26, QStringLiteral("8 - ADITIVO CONTRATUAL:"),
                     {QStringLiteral("    A inclusão, a troca ou a retirada de softwares contratados será feita por termo"),
                      QStringLiteral("aditivo a este contrato, assinado pelas partes, que passará a integrá-lo."),
                      QString(),
                      QString()});
    // The trailing empty line counts as a row too: the body takes rows 33 to 36, and clause 10
    // begins on row 38.
    clausulaContrato(rel, 32, QStringLiteral("9 - VIGÊNCIA DO CONTRATO"),
                     {QStringLiteral("    Este contrato vigora por prazo indeterminado a partir da data de sua assinatura e"),
                      QStringLiteral("poderá ser rescindido por qualquer das partes, mediante aviso prévio por escrito de"),
                      QStringLiteral("30 (trinta) dias."),
                      QString()});
    clausulaContrato(rel, 38, QStringLiteral("10 - CONDIÇÕES GERAIS"),
                     {QStringLiteral("    A tolerância de qualquer das partes quanto ao descumprimento de cláusula deste"),
                      QStringLiteral("contrato não importa renúncia, novação ou alteração do que nele se pactuou, podendo"),
                      QStringLiteral("a parte exigir o seu cumprimento a qualquer tempo."),
                      QString()});
    // The court named is that of the company's city and state, not the customer's. The first three
    // pieces are joined into one body line, so the clause has three lines and ends on row 47,
    // ahead of clause 12 on row 49.
    clausulaContrato(rel, 44, QStringLiteral("11- FORO"),
                     {QStringLiteral("    Fica eleito o foro da comarca de ") + d.empresaCidade + QLatin1Char('/') + d.empresaUf +
                          QStringLiteral(" para dirimir as questões deste contrato,"),
                      QStringLiteral("com renúncia de qualquer outro. O objeto deste contrato é de propriedade da"),
                      QStringLiteral("    ") + f + QLatin1Char('.')});
    clausulaContrato(rel, 49, QStringLiteral("12- OBJETO DO CONTRATO"),
                     {QStringLiteral("    Manutenção e suporte do sistema conforme a proposta comercial assinada pelas partes,"),
                      QStringLiteral("que segue anexa a este contrato.")});
    clausulaContrato(rel, 53, QStringLiteral("13- CANCELAMENTO AUTOMÁTICO"),
                     {QStringLiteral("    Este contrato fica cancelado automaticamente quando o CLIENTE tiver 3 (três) faturas"),
                      QStringLiteral("vencidas e não pagas.")});
    // The last clause ends on row 60, which leaves the rest of the page empty; the signatures get
    // a page of their own.
    clausulaContrato(rel, 58, QStringLiteral("14- REATIVAÇÃO DO CONTRATO"),
                     {QStringLiteral("    A reativação se dará com o pagamento das faturas vencidas, acrescidas de juros e"),
                      QStringLiteral("multa, mais uma mensalidade integral.")});

    // Third page, for the signatures. The text on row 16 states that the contract has three pages,
    // so adding or removing a page break means changing that sentence as well.
    rel.Novapagina();
    rel.Imp(15, 5, QStringLiteral("    E, por estarem assim justas e contratadas, as partes assinam o presente contrato em"));
    rel.Imp(16, 5, QStringLiteral("suas três páginas, na presença das testemunhas abaixo."));
    // The city and state fill 20 places from column 45, so the comma stands in column 65 when they
    // fit. The date is d.hoje as the caller set it, not the clock at printing time.
    rel.ImpF(22, 45, esqContrato(d.empresaCidade + QLatin1Char('/') + d.empresaUf, 20) + QLatin1Char(',') +
                         esqContrato(ExtensoMes(d.hoje), 25),
             Estilo::Negrito);
    // One 50-character line shared by both parties and both witnesses. For the parties the caption
    // stands three rows above the line; for the witnesses it stands in the row below.
    const QString assinatura = QString(50, QLatin1Char('_'));
    rel.Imp(32, 5, QStringLiteral("CONTRATADO"));
    rel.Imp(35, 5, assinatura);
    rel.Imp(39, 5, QStringLiteral("CONTRANTANTE"));
    rel.Imp(42, 5, assinatura);
    rel.Imp(43, 5, QStringLiteral("(razão social)"));
    rel.Imp(48, 5, assinatura);
    rel.Imp(49, 5, QStringLiteral("Testemunha"));
    rel.Imp(55, 5, assinatura);
    rel.Imp(56, 5, QStringLiteral("Testemunha"));
}

// Prints the closing term on a single page, with the same page setup and report title as the
// contract. It names the customer by clienteRazao, where the contract uses clienteFantasia, and it
// reads neither the fee nor the due day.
void TermoEncerramento(TextReport &rel, const DadosContrato &d)
{
    abrirContrato(rel, QStringLiteral("Emissão Contrato"));
    // A local short form of the bold flag, combined with other style bits by a bitwise or, as in
    // the title.
    const int N = Estilo::Negrito;
    rel.ImpF(10, 5, QStringLiteral("TERMO DE ENCERRAMENTO DO CONTRATO"), N | Estilo::Expandido);
    rel.ImpF(14, 5, QStringLiteral("Objeto: Contrato de Software"), N);
    rel.ImpF(16, 5, QStringLiteral("Contratado : ") + d.empresaFantasia, N);
    rel.ImpF(18, 5, QStringLiteral("Contratante: ") + d.clienteRazao, N);
    rel.ImpF(22, 40, QStringLiteral("Termos"), N);
    // Empty entries are blank rows between the paragraphs and count as lines like the others.
    const QString corpo[] = {
        QStringLiteral("    As partes acima qualificadas registram, por este termo, o encerramento do contrato de"),
        QStringLiteral("software entre elas firmado, o que fazem de comum acordo e de forma conciliatória."),
        QString(),
        QStringLiteral("    Com o encerramento, as partes dão uma à outra plena, geral e irrevogável quitação de"),
        QStringLiteral("todas as obrigações decorrentes do contrato, para nada mais reclamarem a qualquer título,"),
        QString(),
        QStringLiteral("    seja em juízo ou fora dele, a respeito do contrato ora encerrado, ressalvadas"),
        QStringLiteral("apenas as obrigações indicadas a seguir, que permanecem em vigor:"),
        QString(),
        QString(),
    };
    // The bound is written out, so it has to change together with the number of entries in corpo.
    // Ten entries fill rows 26 to 35, and the lettered exceptions start on row 37.
    for (int k = 0; k < 10; ++k)
        rel.Imp(26 + k, 5, corpo[k]);
    // Each exception is a bold line followed by a plain one that completes its sentence, so the
    // two rows belong together.
    rel.ImpF(37, 15, QStringLiteral("a) as obrigações objeto de procedimentos penais já iniciados;"), N);
    rel.Imp(38, 15, QStringLiteral("   que seguem o seu curso até a decisão final;"));
    rel.ImpF(40, 15, QStringLiteral("b) as garantias legais e contratuais dos bens e serviços entregues;"), N);
    rel.Imp(41, 15, QStringLiteral("   pelo prazo que a lei ou o contrato lhes der;"));
    rel.ImpF(42, 15, QStringLiteral("c) as reclamações sobre vícios ocultos dos bens e serviços entregues;"), N);
    rel.Imp(43, 15, QStringLiteral("   que vierem a ser descobertos após esta data."));
    rel.ImpF(45, 5, QStringLiteral("    E, por terem lido e estarem de acordo, as partes assinam este termo em duas"), N);
    rel.ImpF(46, 5, QStringLiteral("vias de igual teor e forma."), N);
    rel.ImpF(49, 25, QStringLiteral("De Acordo"), N);
    // The two signature lines and the captions two rows below are aligned by blanks inside the
    // strings, so both strings have to be changed together.
    rel.ImpF(52, 5, QStringLiteral("______________________________          ______________________________"), N);
    rel.ImpF(54, 5, QStringLiteral("         Contratante                              Contratada"), N);
    rel.ImpF(56, 5, d.empresaCidade + QLatin1Char('-') + d.clienteUf, N);
    rel.Imp(57, 5, QStringLiteral("_______de,") + ExtensoDia(d.hoje));
}
