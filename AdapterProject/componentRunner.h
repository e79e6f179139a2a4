// The common course of a component function: read the parameters in table
// order under the key check, refuse while locked or when a checked key is
// missing, call the component inside the one COM error handler, leave the
// answer in adapterResult, and zero and release every BSTR argument on every
// way out. No parameter or result value is ever logged.
#pragma once
#include <comdef.h>

#include "AdapterProject/orvTokenSignInterface.h"

struct QuillmarkJsonMap;

#define COMPONENT_MAX_PARAMETERS 8

enum ComponentParameterKind {
    componentText,     // BSTR from getJsonBstr; a null BSTR when absent
    componentNumber,   // long from getJsonInt; 0 when absent
    componentVariant,  // heap text from getJsonValue, sent as a VT_BSTR VARIANT
};

enum ComponentResultKind {
    componentNumberResult,
    componentTextResult,
    componentNoResult,  // answers "0" after a successful call
};

enum ComponentRules {
    standardRules,
    // Reads its parameter outside the key check and works while locked.
    versionRules,
};

struct ComponentParameter {
    const char* key;
    ComponentParameterKind kind;
};

// Arguments by parameter position; only the slot of the parameter's kind is used.
struct ComponentArguments {
    _bstr_t texts[COMPONENT_MAX_PARAMETERS];
    long numbers[COMPONENT_MAX_PARAMETERS];
    char* variantText;
};

struct ComponentOutcome {
    long number;
    _bstr_t text;
};

// The typed call; raises _com_error on failure.
typedef void (*ComponentInvoker)(IOrvTokenSign* inputComponent, ComponentArguments& inputArguments,
                                 ComponentOutcome& outputOutcome);

struct ComponentFunction {
    const char* fullName;    // "ComponentAPI_<Name>", as logged
    const char* methodName;  // "<Name>"
    const ComponentParameter* parameters;
    int parameterCount;
    ComponentResultKind result;
    ComponentRules rules;
    ComponentInvoker invoke;
};

void runComponentFunction(QuillmarkJsonMap* inputQuillmarkJson, const ComponentFunction& inputFunction);

// The text converted from the ANSI code page into a new BSTR; NULL for a NULL
// text. Raises _com_error when the conversion fails.
BSTR ansiTextToBstr(const char* inputText);
