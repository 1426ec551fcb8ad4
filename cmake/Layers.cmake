# The folders of src/, from the bottom up: what each holds and which folders
# it may use. A file may include, and a target may link, its own folder and
# the folders it uses, with what those use in turn; nothing else of src/. The
# deepest folder named here is the one a file belongs to (generation/ui is
# not generation). NO_WIDGETS: no Qt Widgets header, no widget library.
#
# The one list: cmake/CheckLayers.cmake enforces it (the ctest entries
# SourceLayers.*), cmake/LayersTable.cmake writes the README's layout table
# from it. Texts hold no semicolon.
set(VOXA_LAYERS "")

function(voxa_layer folder)
  cmake_parse_arguments(L "NO_WIDGETS" "HOLDS" "USES" ${ARGN})
  set(VOXA_LAYERS ${VOXA_LAYERS} ${folder} PARENT_SCOPE)
  set(VOXA_LAYER_USES_${folder} ${L_USES} PARENT_SCOPE)
  set(VOXA_LAYER_HOLDS_${folder} "${L_HOLDS}" PARENT_SCOPE)
  set(VOXA_LAYER_NO_WIDGETS_${folder} ${L_NO_WIDGETS} PARENT_SCOPE)
endfunction()

voxa_layer(core NO_WIDGETS
  HOLDS "data, files, XML and rules: helpers, money and dates (`base/`), the data-access layer (`db/`), INI files, paths and the purchases start (`config/`), error translation (`errors/`), the element tree (`xml/`), safe reading of XML files and XSD validation (`xmlload/`), the XML file writer and its text helpers (`writer/`), the session's central data module with its shared datasets, locks and services (`session/`, the settling of pending files in `session/acerto/`)")
voxa_layer(resources
  HOLDS "data files compiled into the program (the SIAFI municipality list)")
voxa_layer(gui USES core
  HOLDS "the widgets every window shares: message boxes and Qt translations, plain-text labels, the wait windows, the exception box, `FormBase`, the entity lookup and the notice of a run (`AvisoExecucao`), and in `widgets/` the typed date and number fields (`CamposDigitados`), the browse/edit switch, grid sorting, the print preview and report publishing")
voxa_layer(layouts NO_WIDGETS USES core
  HOLDS "typed bindings of the AUDESP layouts: `monthly/` (with the conta-corrente record types), `procurement/`, `planning/`, `annual/`")
voxa_layer(pcasp NO_WIDGETS USES core
  HOLDS "the PCASP options engine and the session's engine on the data module's PCASP attachment")
voxa_layer(generation NO_WIDGETS USES core
  HOLDS "the generation kit: the one generation log (`LogGeracao.h`: interface, worker-thread adapter, in-memory log), the check that the budget's organs and units carry their court code (`CodigosOrcamento.h`), the entities a run may use and the rule that a run takes the one its entity field shows (`FonteEntidades.h`)")
voxa_layer(generation/ui USES generation gui
  HOLDS "the generation kit's windows: title band, log pages, state images and legend, status label and bars, the entity field's keys and the refusal of an entity the field does not show, and the printed error report")
voxa_layer(lookups USES gui
  HOLDS "the cadastre lookups (supplier, contract, convênio, vínculo, account, empenho, amendments) with their searches, their windows and the option kept in Compras.ini")
voxa_layer(trialbalance USES generation/ui layouts lookups pcasp
  HOLDS "the trial-balance calculation, its window, checks (which ask the session's PCASP engine), ledger and prints, and the yearly balances (`anual/`)")
voxa_layer(import USES layouts gui
  HOLDS "loading other entities' monthly files, and its window (`ui/`)")
voxa_layer(procurement USES generation/ui layouts
  HOLDS "the selection of phase IV records, their generators and window")
voxa_layer(planning USES generation/ui layouts
  HOLDS "the planning files, their window, viewer and resend marks")
voxa_layer(monthly USES trialbalance generation/ui layouts lookups import
  HOLDS "the monthly package: its window, data module, generators and resend windows (the balancete file uses the trial-balance calculation, an isolated month stages its cadastros through the import's walk and mapping, the import window comes from the program)")
voxa_layer(viewer USES gui
  HOLDS "the XML viewer (\"Abrir Arq. XML\"): loading, search, validation against the court's XSD files and the printed report")
voxa_layer(prefixes USES core
  HOLDS "the developer tool that updates the prefixes of a binding source file, and its window (`ui/`)")
voxa_layer(app USES gui pcasp import procurement planning monthly viewer prefixes
  HOLDS "the program: start-up (the data module's creation creates the session's PCASP engine through the step the program hands it), the host hand-over (`handshake/`), the main and configuration windows with the logic they decide without widgets (`logic/`), and the main window's commands wired to each subsystem's window")
